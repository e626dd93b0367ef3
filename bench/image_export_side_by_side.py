#!/usr/bin/python3
"""A placed 12-megapixel JPEG exported as a user does it, whole processes
side by side with vips: the shell (quorvane run) makes a document, places the
photo into a 4000 x 3000 point frame from a media list, shows the image
panel, sets 72 pixels per inch at scale 1, picks the format and presses the
Document button; vips runs `vips copy photo.jpg out.FORMAT`, the command a
user would type. Each round runs the shell and vips in turn (A B A B), for
JPEG, TIFF, PNG and GIF; the figures are medians of the rounds: processor
time (user + system) and wall time of the whole process, its peak resident
size, and the ratios to vips. The cost of the export alone is also given:
the same script without the button press is run in each round too, and its
time taken off. Nothing fails on time; the load average is printed, as the
machine may be shared.

Run by hand from the checkout after building:

    bench/image_export_side_by_side.py [--rounds 5] [--shell build/apps/quorvane]

The photo is made with Pillow and NumPy (Debian's /usr/bin/python3, which
scripts/setup provides) in a scratch folder outside the checkout; each
process is timed by /usr/bin/time (Debian package time).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 4000, 3000
FORMATS = [("jpg", "kImageJpgWidgetID"), ("tif", "kImageTifWidgetID"),
           ("png", "kImagePngWidgetID"), ("gif", "kImageGifWidgetID")]


def make_photo(path):
    """A photograph's worth of detail: smooth gradients with a fine pattern,
    so that no encoder gets an easy picture (as bench/image_export_bench)."""
    import numpy
    from PIL import Image
    x = numpy.arange(WIDTH, dtype=numpy.uint32)[None, :]
    y = numpy.arange(HEIGHT, dtype=numpy.uint32)[:, None]
    rgb = numpy.empty((HEIGHT, WIDTH, 3), dtype=numpy.uint8)
    rgb[:, :, 0] = (x * 255 // WIDTH).astype(numpy.uint8)
    rgb[:, :, 1] = (y * 255 // HEIGHT).astype(numpy.uint8)
    rgb[:, :, 2] = ((x // 7) ^ (y // 5)) & 0xFF
    Image.fromarray(rgb, "RGB").save(path, quality=90)


def script(widget, press):
    return "".join([
        "new photo\n",
        f"rect P1 0 0 {WIDTH} {HEIGHT} \"Paper\"\n",
        "name P1 Photo\n",
        "action \"Quorvane Tools\"\n",
        "tool \"add resource\"\n",
        "answer chooser list.txt\n",
        "widget click kListLoadWidgetID\n",
        "widget click kOKButtonWidgetID\n",
        "tool \"Bmp Conv\"\n",
        "panel 9900 kBmpConvPanelWidgetID\n",
        "widget value kImageResolutionAWidgetID 72\n",
        "widget value kImageResolutionBWidgetID 72\n",
        "widget value kImageScaleXWidgetID 1\n",
        "widget value kImageScaleYWidgetID 1\n",
        "widget click kImageRgbWidgetID\n",
        f"widget click {widget}\n",
        "answer chooser out\n",
        "widget click 1538\n",
        "widget click kImageConvertDocumentWidgetID\n" if press else "",
    ])


def run(argv, cwd):
    """Processor seconds, wall seconds and peak MiB of one whole process.
    /usr/bin/time starts it: a child forked from this process would carry
    this process's own peak (Pillow, the photo) as its starting peak."""
    times = os.path.join(cwd, "time.txt")
    with open(os.path.join(cwd, "log.txt"), "w") as log:
        status = subprocess.call(["/usr/bin/time", "-f", "%e %U %S %M", "-o", times] + argv,
                                 cwd=cwd, stdout=log, stderr=subprocess.STDOUT)
    if status != 0:
        with open(os.path.join(cwd, "log.txt")) as log:
            sys.exit(f"{' '.join(argv)} failed:\n{log.read()}")
    with open(times) as f:
        wall, user, system, peak_kib = f.read().split()[-4:]
    return float(user) + float(system), float(wall), float(peak_kib) / 1024.0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--shell", default=os.path.join(here, "..", "build", "apps", "quorvane"))
    args = parser.parse_args()
    shell = os.path.abspath(args.shell)
    vips = shutil.which("vips")
    if not vips:
        sys.exit("vips is missing: apt-get install libvips-tools")
    work = tempfile.mkdtemp(prefix="quorvane-image-export-")
    try:
        photo = os.path.join(work, "photo.jpg")
        make_photo(photo)
        with open(os.path.join(work, "list.txt"), "w") as f:
            f.write("Photo\tmedia.txt\n")
        with open(os.path.join(work, "media.txt"), "w") as f:
            f.write(photo + "\n")
        print(f"load average before: {os.getloadavg()}")
        print(f"photo: {WIDTH} x {HEIGHT} ({WIDTH * HEIGHT / 1e6:.0f} megapixels), "
              f"{os.path.getsize(photo) / 2**20:.1f} MiB")
        print(f"{'format':6} {'shell s':>8} {'export s':>8} {'vips s':>8} {'ratio':>6} "
              f"{'export ratio':>12} {'shell MiB':>9} {'vips MiB':>8} {'peak ratio':>10} "
              f"{'wall ratio':>10}")
        for extension, widget in FORMATS:
            rows = {"shell": [], "bare": [], "vips": []}
            for _ in range(args.rounds):
                for name in ("shell", "vips", "bare"):
                    out = os.path.join(work, "out")
                    shutil.rmtree(out, ignore_errors=True)
                    os.mkdir(out)
                    if name == "vips":
                        argv = [vips, "copy", photo, os.path.join(out, "vips." + extension)]
                    else:
                        with open(os.path.join(work, "s.qvs"), "w") as f:
                            f.write(script(widget, name == "shell"))
                        argv = [shell, "run", "s.qvs"]
                    rows[name].append(run(argv, work))
                    if name == "shell":
                        written = os.path.join(out, "Bitmap_1." + extension)
                        if not os.path.exists(written):
                            sys.exit(f"the panel wrote no {written}")
                        from PIL import Image
                        with Image.open(written) as picture:
                            if picture.size != (WIDTH, HEIGHT):
                                sys.exit(f"{written} is {picture.size}, not {WIDTH} x {HEIGHT}")

            def median(name, i):
                return statistics.median(r[i] for r in rows[name])
            ratios = [s[0] / v[0] for s, v in zip(rows["shell"], rows["vips"])]
            export = [(s[0] - b[0]) / v[0]
                      for s, b, v in zip(rows["shell"], rows["bare"], rows["vips"])]
            peaks = [s[2] / v[2] for s, v in zip(rows["shell"], rows["vips"])]
            walls = [s[1] / v[1] for s, v in zip(rows["shell"], rows["vips"])]
            print(f"{extension:6} {median('shell', 0):8.3f} "
                  f"{median('shell', 0) - median('bare', 0):8.3f} {median('vips', 0):8.3f} "
                  f"{statistics.median(ratios):6.2f} {statistics.median(export):12.2f} "
                  f"{median('shell', 2):9.1f} {median('vips', 2):8.1f} "
                  f"{statistics.median(peaks):10.2f} {statistics.median(walls):10.2f}",
                  flush=True)
        print(f"load average after: {os.getloadavg()}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
