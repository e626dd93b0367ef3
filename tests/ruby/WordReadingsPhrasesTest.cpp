// Readings of whole phrases as a reader gives them, through the shell as a
// user gets them: one frame holds every phrase as a paragraph, the ruby
// panel gives the document ruby per range, and each paragraph's ruby is
// compared with the reading a standard dictionary (the Modern Chinese
// Dictionary) gives. 一 and 不 are written in their own tones (yī, bù), as
// the dictionary heads its words; neutral tones are unmarked.

#include "support/ShellScript.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

struct Phrase {
    const char* text;
    const char* reading;
};

// The phrases the word cutting was tuned on: news, dialogue, verse, common
// phrases and the words whose dictionary entries point elsewhere.
const std::vector<Phrase> kTuned = {
    // Words the dictionary also lists as cross-references to a main entry.
    {"尽快", "jǐn kuài"},
    {"尽可能", "jǐn kě néng"},
    {"尽量", "jǐn liàng"},
    {"落子", "luò zǐ"},
    {"蜕壳", "tuì ké"},
    // Classical verse.
    {"两个黄鹂鸣翠柳", "liǎng gè huáng lí míng cuì liǔ"},
    {"一行白鹭上青天", "yī háng bái lù shàng qīng tiān"},
    {"春风又绿江南岸", "chūn fēng yòu lǜ jiāng nán àn"},
    {"明月何时照我还", "míng yuè hé shí zhào wǒ huán"},
    {"床前明月光", "chuáng qián míng yuè guāng"},
    {"疑是地上霜", "yí shì dì shang shuāng"},
    {"故人西辞黄鹤楼", "gù rén xī cí huáng hè lóu"},
    {"烟花三月下扬州", "yān huā sān yuè xià yáng zhōu"},
    {"窗含西岭千秋雪", "chuāng hán xī lǐng qiān qiū xuě"},
    {"门泊东吴万里船", "mén bó dōng wú wàn lǐ chuán"},
    {"白日依山尽", "bái rì yī shān jìn"},
    {"更上一层楼", "gèng shàng yī céng lóu"},
    // Common phrases.
    {"很长", "hěn cháng"},
    {"一行字", "yī háng zì"},
    {"一行人", "yī xíng rén"},
    {"长江边上", "cháng jiāng biān shàng"},
    {"弹钢琴", "tán gāng qín"},
    {"银行行长", "yín háng háng zhǎng"},
    {"长大成人", "zhǎng dà chéng rén"},
    {"时间很长", "shí jiān hěn cháng"},
    {"重新开始", "chóng xīn kāi shǐ"},
    {"我还没吃饭", "wǒ hái méi chī fàn"},
    {"一路平安", "yī lù píng ān"},
    {"不好意思", "bù hǎo yì si"},
    {"没关系", "méi guān xi"},
    {"谢谢你的帮助", "xiè xie nǐ de bāng zhù"},
    {"一模一样", "yī mú yī yàng"},
    {"好好学习天天向上", "hǎo hǎo xué xí tiān tiān xiàng shàng"},
    {"为人民服务", "wèi rén mín fú wù"},
    {"音乐会", "yīn yuè huì"},
    {"睡了一觉", "shuì le yī jiào"},
    {"一只猫", "yī zhī māo"},
    {"有借有还", "yǒu jiè yǒu huán"},
    {"万重山", "wàn chóng shān"},
    // News.
    {"国务院召开常务会议", "guó wù yuàn zhào kāi cháng wù huì yì"},
    {"中国人民银行宣布降息", "zhōng guó rén mín yín háng xuān bù jiàng xī"},
    {"长江流域普降大雨", "cháng jiāng liú yù pǔ jiàng dà yǔ"},
    {"代表团一行抵达北京", "dài biǎo tuán yī xíng dǐ dá běi jīng"},
    {"经济增长速度加快", "jīng jì zēng zhǎng sù dù jiā kuài"},
    {"各地要尽快落实政策", "gè dì yào jǐn kuài luò shí zhèng cè"},
    {"市长参加了会议", "shì zhǎng cān jiā le huì yì"},
    {"这项工作还在进行", "zhè xiàng gōng zuò hái zài jìn xíng"},
    {"重庆举行了音乐节", "chóng qìng jǔ xíng le yīn yuè jié"},
    {"长江沿岸的城市发展很快", "cháng jiāng yán àn de chéng shì fā zhǎn hěn kuài"},
    {"会议时间不会很长", "huì yì shí jiān bù huì hěn cháng"},
    // Dialogue.
    {"你觉得怎么样", "nǐ jué de zěn me yàng"},
    {"我们一起去看电影吧", "wǒ men yī qǐ qù kàn diàn yǐng ba"},
    {"他是我的好朋友", "tā shì wǒ de hǎo péng you"},
    {"明天还要上班吗", "míng tiān hái yào shàng bān ma"},
    {"这个东西多少钱", "zhè ge dōng xi duō shao qián"},
    {"这根绳子太长了", "zhè gēn shéng zi tài cháng le"},
    {"请你尽可能早点来", "qǐng nǐ jǐn kě néng zǎo diǎn lái"},
    {"你会弹钢琴吗", "nǐ huì tán gāng qín ma"},
    {"我们去长城吧", "wǒ men qù cháng chéng ba"},
    {"孩子们都睡着了", "hái zi men dōu shuì zháo le"},
    {"书看完了要还", "shū kàn wán le yào huán"},
    {"路还很长", "lù hái hěn cháng"},
    {"她每天弹琴", "tā měi tiān tán qín"},
};

// Phrases kept apart from the tuning: written before the word cutting was
// changed and never used to choose its rules, they show how it reads text
// it was not fitted to.
const std::vector<Phrase> kHidden = {
    {"他尽快回复了邮件", "tā jǐn kuài huí fù le yóu jiàn"},
    {"我们要尽量节约用水", "wǒ men yào jǐn liàng jié yuē yòng shuǐ"},
    {"这条路很长", "zhè tiáo lù hěn cháng"},
    {"她在弹吉他", "tā zài tán jí tā"},
    {"借了书要按时还", "jiè le shū yào àn shí huán"},
    {"两岸猿声啼不住", "liǎng àn yuán shēng tí bù zhù"},
    {"轻舟已过万重山", "qīng zhōu yǐ guò wàn chóng shān"},
    {"白发三千丈", "bái fà sān qiān zhàng"},
    {"举头望明月", "jǔ tóu wàng míng yuè"},
    {"低头思故乡", "dī tóu sī gù xiāng"},
    {"春眠不觉晓", "chūn mián bù jué xiǎo"},
    {"处处闻啼鸟", "chù chù wén tí niǎo"},
    {"夜来风雨声", "yè lái fēng yǔ shēng"},
    {"野火烧不尽", "yě huǒ shāo bù jìn"},
    {"春风吹又生", "chūn fēng chuī yòu shēng"},
    {"会议将于明天举行", "huì yì jiāng yú míng tiān jǔ xíng"},
    {"银行利率调整了", "yín háng lì lǜ tiáo zhěng le"},
    {"他长得很高", "tā zhǎng de hěn gāo"},
    {"这件事还没有结束", "zhè jiàn shì hái méi yǒu jié shù"},
    {"你还要等多长时间", "nǐ hái yào děng duō cháng shí jiān"},
    {"我一看就明白了", "wǒ yī kàn jiù míng bai le"},
    {"院子里种了一行树", "yuàn zi lǐ zhòng le yī háng shù"},
    {"大家一起唱歌", "dà jiā yī qǐ chàng gē"},
    {"他说的话很重要", "tā shuō de huà hěn zhòng yào"},
    {"我们应该尽快解决这个问题", "wǒ men yīng gāi jǐn kuài jiě jué zhè ge wèn tí"},
    {"老师让我们尽可能多读书", "lǎo shī ràng wǒ men jǐn kě néng duō dú shū"},
    {"一只小鸟飞走了", "yī zhī xiǎo niǎo fēi zǒu le"},
    {"天气越来越暖和", "tiān qì yuè lái yuè nuǎn huo"},
    {"他把钱还给了朋友", "tā bǎ qián huán gěi le péng you"},
    {"这个地方很便宜", "zhè ge dì fang hěn pián yi"},
    {"中国人民银行", "zhōng guó rén mín yín háng"},
    {"重要的事情说三遍", "zhòng yào de shì qing shuō sān biàn"},
    {"孤帆远影碧空尽", "gū fān yuǎn yǐng bì kōng jìn"},
    {"唯见长江天际流", "wéi jiàn cháng jiāng tiān jì liú"},
    {"不尽长江滚滚来", "bù jìn cháng jiāng gǔn gǔn lái"},
    {"飞流直下三千尺", "fēi liú zhí xià sān qiān chǐ"},
    {"我们的生活越来越好", "wǒ men de shēng huó yuè lái yuè hǎo"},
    {"他的头发很长", "tā de tóu fa hěn cháng"},
    {"请大家尽早报名", "qǐng dà jiā jǐn zǎo bào míng"},
    {"小明弹了一首曲子", "xiǎo míng tán le yī shǒu qǔ zi"},
};

// Every phrase is of the Basic Multilingual Plane: one UTF-16 unit a character.
size_t Units(const std::string& utf8) {
    size_t units = 0;
    for (unsigned char c : utf8)
        units += (c & 0xC0) != 0x80;
    return units;
}

// How many of them read right when the word cutting was last changed (26
// before the cut went by probability and context).
constexpr size_t kHiddenRight = 39;

// The script: every phrase a paragraph of one frame, ruby per range over the
// document, and one check of each paragraph's ruby (skipping `dropped`).
std::string PhrasesScript(const std::vector<Phrase>& phrases, const std::vector<bool>& dropped) {
    std::string text, checks;
    size_t at = 0;
    for (size_t i = 0; i < phrases.size(); ++i) {
        if (i) text += "\\n";
        text += phrases[i].text;
        if (!dropped[i])
            checks += "expect ruby P " + std::to_string(at) + " \"" + phrases[i].reading + "\"\n";
        at += Units(phrases[i].text) + 1; // and the paragraph's end
    }
    return "new phrases\n"
           "frame P 36 36 500 700 \"" +
           text +
           "\"\n"
           "panel 6220 kRubyPanelWidgetID\n"
           "widget click kRubyPerRangeWidgetID\n"
           "expect step \"AddRuby\"\n" +
           checks;
}

struct Misreading {
    std::string text, expected, got;
};

// Runs the phrases through the shell; a check that fails stops the script,
// so the misread phrase is noted and the script runs again without it.
std::vector<Misreading> Misread(const std::vector<Phrase>& phrases) {
    std::vector<bool> dropped(phrases.size(), false);
    std::vector<Misreading> out;
    for (size_t round = 0; round <= phrases.size(); ++round) {
        const qtest::ScratchDir folder;
        std::string log;
        if (qtest::RunShellScript(folder, PhrasesScript(phrases, dropped), log) == 0) return out;
        // "quorvane: s.qvs:LINE: expect: the ruby at AT of 'P' reads "…""
        const size_t check = log.find("the ruby at ");
        const size_t reads = log.find(" reads \"", check);
        if (check == std::string::npos || reads == std::string::npos) {
            ADD_FAILURE() << "the script failed before its checks:\n" << log;
            return out;
        }
        const size_t at = std::stoul(log.substr(check + 12));
        size_t units = 0, i = 0;
        for (; i < phrases.size() && units < at; ++i)
            units += Units(phrases[i].text) + 1;
        if (i >= phrases.size()) {
            ADD_FAILURE() << "no phrase starts at " << at << ":\n" << log;
            return out;
        }
        size_t end = log.find("\"\n", reads + 8);
        if (end == std::string::npos) end = log.rfind('"');
        out.push_back({phrases[i].text, phrases[i].reading,
                       log.substr(reads + 8, end > reads + 8 ? end - reads - 8 : 0)});
        dropped[i] = true;
    }
    return out;
}

std::string Listed(const std::vector<Misreading>& misread) {
    std::string out;
    for (const Misreading& m : misread)
        out += m.text + ": " + m.got + " (dictionary: " + m.expected + ")\n";
    return out;
}

TEST(WordReadingsPhrasesTest, PhrasesReadAsTheDictionaryReadsThem) {
    ASSERT_GE(kTuned.size(), 60u);
    const std::vector<Misreading> misread = Misread(kTuned);
    EXPECT_TRUE(misread.empty()) << misread.size() << " of " << kTuned.size()
                                 << " phrases misread:\n"
                                 << Listed(misread);
}

TEST(WordReadingsPhrasesTest, PhrasesKeptFromTheTuningMostlyReadRight) {
    const std::vector<Misreading> misread = Misread(kHidden);
    const size_t right = kHidden.size() - misread.size();
    std::cout << right << " of " << kHidden.size() << " phrases kept from the tuning read right\n"
              << Listed(misread);
    EXPECT_GE(right, kHiddenRight) << Listed(misread);
}

} // namespace
