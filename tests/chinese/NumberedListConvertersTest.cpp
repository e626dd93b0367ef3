// The Chinese number converters as the host's numbered lists find and use them.

#include "chinese/ChineseCapitalNumberConverter.h"
#include "chinese/ChineseNumberConverter.h"
#include "host/model/StyleInterfaces.h"
#include "host/render/DisplayListPort.h"
#include "host/render/DocumentPages.h"
#include "host/render/ModelDrawers.h"
#include "host/render/PageItemDrawers.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/NumberedLists.h"
#include "support/TextFixture.h"

#include <algorithm>

namespace {

using qtest::W;

const PMString kPlain("vusk,1,2,3,4", PMString::kDontTranslateDuringCall);
const PMString kCapital("vusk2,1,2,3,4", PMString::kDontTranslateDuringCall);

class NumberedListConvertersTest : public qtest::TextFixture {
protected:
    // Gives the paragraphs holding [start, end) the numbering format.
    void Number(const UIDRef& story, int32 start, int32 end, const PMString& format) {
        t->ApplyAttributes(story, start, end,
                           AttributeBossList{{kTextAttrNumberingFormatBoss, format.ToWideString()}},
                           kParaAttrStrandBoss);
    }
    std::string NumberText(const UIDRef& story, int32 index, ErrorCode* result = nullptr) {
        PMString text("-", PMString::kDontTranslateDuringCall);
        const ErrorCode code =
            NumberedListUtils::GetParagraphNumberText(t->Model(story), index, text);
        if (result) *result = code;
        return text.GetPlatformString();
    }
};

TEST_F(NumberedListConvertersTest, BothFormatsAreOfferedThroughTheirServiceProviders) {
    const auto formats = NumberedListUtils::GetNumberFormats();
    EXPECT_NE(std::find(formats.begin(), formats.end(), kPlain), formats.end());
    EXPECT_NE(std::find(formats.begin(), formats.end(), kCapital), formats.end());

    InterfacePtr<INumberConverter> plain(NumberedListUtils::QueryNumberConverter(kPlain));
    InterfacePtr<INumberConverter> capital(NumberedListUtils::QueryNumberConverter(kCapital));
    ASSERT_TRUE(plain && capital);
    EXPECT_TRUE(plain->IsAvailable());
    EXPECT_EQ(plain->GetImplementationID(), ChineseNumberConverter::kImplementationID);
    EXPECT_EQ(capital->GetImplementationID(), ChineseNUMberConverter::kImplementationID);
    PMString text;
    plain->Convert(12345, text);
    EXPECT_EQ(text.GetPlatformString(), "一万二千三百四十五");
    capital->Convert(-3, text);
    EXPECT_EQ(text.GetPlatformString(), "负叁");
    EXPECT_EQ(NumberedListUtils::QueryNumberConverter(PMString("roman")), nullptr);
}

TEST_F(NumberedListConvertersTest, ANumberedListCountsInChineseNumerals) {
    // Twelve one-character paragraphs: 一 … 十二.
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "x\r";
    const UIDRef story = t->Story(text);
    Number(story, 0, 24, kPlain);
    const char* expected[] = {"一", "二", "三", "四", "五",   "六",
                              "七", "八", "九", "十", "十一", "十二"};
    for (int32 p = 0; p < 12; ++p)
        EXPECT_EQ(NumberText(story, 2 * p), expected[p]) << p;
    // Any index of the paragraph, its paragraph end included, gives its number.
    EXPECT_EQ(NumberText(story, 5), "三");
}

TEST_F(NumberedListConvertersTest, EachFormatCountsItsOwnParagraphs) {
    const UIDRef story = t->Story("a\rb\rc\rd\re\rf");
    Number(story, 0, 2, kCapital);  // a
    Number(story, 2, 4, kPlain);    // b
    Number(story, 4, 6, kCapital);  // c; d is not numbered
    Number(story, 8, 11, kCapital); // e, f
    EXPECT_EQ(NumberText(story, 0), "壹");
    EXPECT_EQ(NumberText(story, 2), "一");
    EXPECT_EQ(NumberText(story, 4), "貳");
    EXPECT_EQ(NumberText(story, 8), "叁");
    EXPECT_EQ(NumberText(story, 10), "肆");

    ErrorCode result = kSuccess;
    EXPECT_EQ(NumberText(story, 6, &result), "-"); // d: the text is left as it was
    EXPECT_NE(result, kSuccess);
    EXPECT_EQ(NumberedListUtils::GetParagraphNumber(t->Model(story), 6), 0);
}

TEST_F(NumberedListConvertersTest, AParagraphStyleCanNameTheFormat) {
    const UIDRef story = t->Story("a\rb\rc");
    const UID listStyle = t->ParaStyle("List");
    qtest::InSequence([&] {
        InterfacePtr<IStyleAttributes> attrs(db, listStyle, IID_ISTYLEATTRIBUTES);
        attrs->SetString(kTextAttrNumberingFormatBoss.Get(), kCapital);
        return 0;
    });
    t->ApplyParaStyle(story, 0, 4, listStyle);
    Number(story, 2, 3, kPlain); // a local value wins over the style's
    EXPECT_EQ(NumberText(story, 0), "壹");
    EXPECT_EQ(NumberText(story, 2), "一");
    EXPECT_EQ(NumberText(story, 4), "-");
}

TEST_F(NumberedListConvertersTest, UnknownFormatsAndBadIndicesFail) {
    const UIDRef story = t->Story("a\rb");
    Number(story, 0, 1, PMString("roman", PMString::kDontTranslateDuringCall));
    ErrorCode result = kSuccess;
    EXPECT_EQ(NumberText(story, 0, &result), "-");
    EXPECT_NE(result, kSuccess);
    for (int32 index : {-1, 4, 1000}) {
        NumberText(story, index, &result);
        EXPECT_NE(result, kSuccess) << index;
    }
    PMString text;
    EXPECT_NE(NumberedListUtils::GetParagraphNumberText(nullptr, 0, text), kSuccess);
}

// The composer sets each numbered paragraph's number, with the list's
// separator, before its first line, and the page shows it; an edit that adds
// a numbered paragraph renumbers the ones after it, lines taken over too.
TEST_F(NumberedListConvertersTest, NumbersStandBeforeTheirParagraphsAndFollowEdits) {
    // 甲 (long enough for two lines), 乙, 丙 and 丁; all but 乙 numbered.
    const UIDRef story = t->Story("甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲\r乙\r丙\r丁");
    t->Frame(story, PMRect(72, 72, 272, 372));
    Number(story, 0, 21, kPlain);
    Number(story, 23, 27, kPlain);
    InterfacePtr<IComposedLineStrand> wax(static_cast<IComposedLineStrand*>(
        t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    ASSERT_TRUE(wax);
    const auto numbers = [&] {
        std::vector<std::string> out;
        for (int32 i = 0; i < wax->GetLineCount(); ++i) {
            const ComposedLine* line = wax->GetLine(i);
            out.push_back(line->number.ToUTF8());
            // The text starts after the number, which is as wide as it takes.
            EXPECT_EQ(line->runs.front().offset, line->numberWidth) << i;
            EXPECT_EQ(line->numberWidth > 0, line->number.Length() > 0) << i;
        }
        return out;
    };
    // The long paragraph goes on to a second line, which has no number.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"一、", "", "", "二、", "三、"}));

    // Numbering 乙 renumbers 丙 and 丁, whose lines stay where they were.
    Number(story, 21, 23, kPlain);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"一、", "", "二、", "三、", "四、"}));

    qhost::RenderPage page;
    ASSERT_EQ(qhost::RecordPage(qhost::DocumentPages(doc), 0, qhost::ModelDrawers(), page),
              kSuccess);
    std::vector<std::u32string> shown;
    for (const qhost::DrawOp& o : page.list.ops)
        if (const auto* text = std::get_if<qhost::op::ShowText>(&o)) shown.push_back(text->text);
    EXPECT_EQ(shown, (std::vector<std::u32string>{U"一、", U"二、", U"三、", U"四、"}));
}

} // namespace
