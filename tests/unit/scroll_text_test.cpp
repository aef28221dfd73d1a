// The scroll text's shape (its length, where the codes stand, where the quoted lines begin,
// the greeting lists) and what each control code does.
#include "text/glyph_table.h"
#include "text/scroll_text.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// From 1-based position first to last, as the timeline of codes is written.
std::string range(const std::string& text, size_t first, size_t last) {
    return text.substr(first - 1, last - first + 1);
}

TEST(ScrollText, IsExactly1526Characters) { EXPECT_EQ(buildScrollText().size(), 1526u); }

TEST(ScrollText, HoldsOnlyFontCharacters) {
    std::string text = buildScrollText();
    for (size_t i = 0; i < text.size(); ++i) {
        EXPECT_NE(fontMap.find(text[i]), std::string_view::npos) << "position " << i + 1;
    }
}

TEST(ScrollText, ControlCodesStandAtTheirPositionsAndNowhereElse) {
    const std::map<size_t, char> expected = {{22, 'a'},  {35, 'x'},  {150, 'w'},  {178, 'z'},  {661, 'z'},
                                             {687, 'd'}, {1044, 'e'}, {1154, 'v'}, {1200, 'x'}, {1252, 'y'}};
    std::string text = buildScrollText();
    std::map<size_t, char> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 'a' && text[i] <= 'z') found[i + 1] = text[i];
    }
    EXPECT_EQ(found, expected);
}

TEST(ScrollText, QuotedLinesBeginAndEndWhereTheTimelineExpects) {
    struct Anchor {
        size_t position;
        std::string text;
    };
    const std::vector<Anchor> anchors = {
        {150, "w "},           {171, " HEEEY!zHELLO"}, {256, "3 ET C'EST"},   {363, ". VOILA,"},
        {472, ", 43 MINUTES"}, {508, ". CE QUI"},      {607, ". D'AILLEURS"}, {659, "S:z "},
        {1043, " e MAINTENANT"}, {1110, ". ON PENSAIT"}, {1199, ",xCA DEVRAIT"}, {1270, ", PARCE QUE"},
        {1437, "TIVREL!!"},
    };
    std::string text = buildScrollText();
    for (const Anchor& anchor : anchors) {
        EXPECT_EQ(range(text, anchor.position, anchor.position + anchor.text.size() - 1), anchor.text)
            << "at " << anchor.position;
    }
}

TEST(ScrollText, BlankRunsAndTheClosingExclamationsCoverTheirSpans) {
    struct Run {
        size_t first, last;
        char fill;
    };
    const std::vector<Run> runs = {{1, 21, ' '},     {23, 34, ' '},     {36, 149, ' '},    {151, 171, ' '},
                                   {662, 686, ' '},  {1018, 1043, ' '}, {1444, 1506, '!'}, {1507, 1526, ' '}};
    std::string text = buildScrollText();
    for (const Run& run : runs) {
        EXPECT_EQ(range(text, run.first, run.last), std::string(run.last - run.first + 1, run.fill))
            << run.first << "-" << run.last;
    }
}

// The three greeting lists are names set apart by runs of exactly five spaces; a name never
// holds such a run, so splitting gives the names back.
TEST(ScrollText, GreetingListsHaveTheirNamesLengths) {
    std::string text = buildScrollText();
    std::string lists = range(text, 688, 1017);
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t gap; (gap = lists.find("     ", start)) != std::string::npos; start = gap + 5) {
        names.push_back(lists.substr(start, gap - start));
    }
    names.push_back(lists.substr(start));

    const std::vector<size_t> lengths = {11, 10, 46, 15, 4, 9, 11, 13,       // after code d
                                         8,  15, 13, 10, 8, 6, 12, 3, 4,     // second list
                                         13, 3,  8,  8};                     // lead-in, then three
    ASSERT_EQ(names.size(), lengths.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i].size(), lengths[i]) << names[i];
        EXPECT_EQ(names[i].find("  "), std::string::npos) << names[i];
        EXPECT_NE(names[i].front(), ' ') << names[i];
        EXPECT_NE(names[i].back(), ' ') << names[i];
    }
    EXPECT_EQ(names[17].back(), ':');
}

TEST(ControlCode, EachCodeSetsItsOneValue) {
    constexpr int32_t keptMode = 7;
    constexpr int32_t keptPattern = 9;
    struct Case {
        std::string_view code;
        int32_t scrollMode, starPattern;
    };
    const std::vector<Case> cases = {
        {"a", 0, keptPattern},  {"b", 1, keptPattern},  {"c", 10, keptPattern}, {"d", 11, keptPattern},
        {"e", 20, keptPattern}, {"f", 21, keptPattern}, {"v", keptMode, 5},     {"w", keptMode, 0},
        {"x", keptMode, 3},     {"y", keptMode, 2},     {"z", keptMode, 1},
        // Letters g to u, upper case and punctuation are only drawn.
        {"g", keptMode, keptPattern}, {"u", keptMode, keptPattern}, {"A", keptMode, keptPattern},
        {"X", keptMode, keptPattern}, {" ", keptMode, keptPattern}, {"!", keptMode, keptPattern},
    };
    for (const Case& c : cases) {
        int32_t scrollMode = keptMode;
        int32_t starPattern = keptPattern;
        applyControlCode(c.code, scrollMode, starPattern);
        EXPECT_EQ(scrollMode, c.scrollMode) << c.code;
        EXPECT_EQ(starPattern, c.starPattern) << c.code;
    }
}

}  // namespace
