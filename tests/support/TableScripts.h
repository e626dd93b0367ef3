#pragma once
// Session-script fixtures of tables that more than one shell test builds.

namespace qtest {

// A table of twelve rows (a header row and eleven body rows, two columns)
// running from frame A on into frames B and C, and an object style for the
// continued-table labels. Starts after "new": the caller makes the document.
inline constexpr const char* kRunningTableScript = "frame A 54 54 300 120 \"表一\"\n"
                                                   "frame B 54 300 300 130\n"
                                                   "frame C 54 500 300 200\n"
                                                   "select items A B C\n"
                                                   "action \"Link TextFrames\"\n"
                                                   "table A 12 2 0 1 0\n"
                                                   "cell A 0 0 名称\ncell A 0 1 数量\n"
                                                   "objectstyle 续表框 None\n";

} // namespace qtest
