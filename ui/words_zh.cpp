// The interface's words in Chinese, the game's own language.
#include "ui/words.h"

namespace glimmer {
namespace {

// Supplies the Chinese text for the same Word ids as the English table, in the same order, which
// makes a missing row easy to spot side by side. Word order may differ between languages but
// placeholder numbers keep their meaning: 6, 0, 9, 2, 3, 0, 5 in ArrivalCaption give "6月09日  23：05
// 大雨". OpenChooser and ChooserTitle share one text here though they differ in English, so the id,
// not the text, tells entries apart.
constexpr WordEntry kChinese[] = {
    {Word::GameTitle, "微光"},
    {Word::GameSubtitle, "雨夜里，他一次次回到你身边"},
    {Word::StartGame, "开始游戏"},
    {Word::ContinueGame, "继续游戏"},
    {Word::Settings, "设置"},
    {Word::QuitGame, "退出游戏"},
    {Word::OpenChooser, "选择关卡"},

    {Word::Menu, "菜单"},
    {Word::Skip, "跳过"},
    {Word::NextTime, "下一次"},

    {Word::MusicVolume, "音乐音量"},
    {Word::EffectVolume, "音效音量"},
    {Word::HeroLight, "主角光芒"},
    {Word::MemoryCount, "回忆数量"},
    {Word::MemoryLight, "回忆光芒"},
    {Word::PledgeSpeed, "誓言速度"},
    {Word::SpikesHurt, "尖刺会伤人"},
    {Word::PledgeSkippable, "可以跳过誓言"},
    {Word::MemoryColours, "回忆之光随机变色"},
    {Word::ResetHelp, "恢复辅助设置"},
    {Word::ResetFun, "恢复趣味设置"},
    {Word::Back, "返回"},

    {Word::ChooserTitle, "选择关卡"},
    {Word::ChooserHint, "沿着光的方向滑动，点一下数字开始"},

    {Word::TouchMove, "滑动左边屏幕移动"},
    {Word::TouchJump, "点击右边屏幕跳跃"},
    {Word::TouchHighJump, "长按右边屏幕增加跳跃高度"},
    {Word::TouchPledge, "长按右边屏幕坚定誓言"},
    {Word::TouchDodge, "滑动左边屏幕躲避杂念"},
    {Word::KeysMove, "按左右方向键移动"},
    {Word::KeysJump, "按空格键跳跃"},
    {Word::KeysHighJump, "按住空格键跳得更高"},
    {Word::KeysPledge, "按住空格键坚定誓言"},
    {Word::KeysDodge, "按左右方向键躲避杂念"},
    {Word::PadMove, "推动左摇杆或方向键移动"},
    {Word::PadJump, "按 A 键跳跃"},
    {Word::PadHighJump, "按住 A 键跳得更高"},
    {Word::PadPledge, "按住 A 键坚定誓言"},
    {Word::PadDodge, "推动左摇杆或方向键躲避杂念"},

    {Word::ArrivalCaption, "{0}月{1}{2}日  {3}{4}：{5}{6}  大雨"},

    {Word::LevelNotMade, "第 {0} 关还没有做好，敬请期待。\n你的进度保留在这一关。"},
    {Word::LevelDamaged, "第 {0} 关的关卡文件已损坏，无法载入。\n你的进度没有改变。"},
    {Word::SaveNotKept, "这一次的进度不会保存。"},
    {Word::SaveNoFolder, "找不到存放存档的地方。\n{0}"},
    {Word::SaveInUse, "微光已经开着，正在用这份存档。\n{0}"},
    {Word::SaveUnreadable, "存档读不出来，这一次从头开始。\n原来的存档没有改动，{0}"},
    {Word::SaveDamaged, "存档已损坏，游戏从头开始。\n损坏的存档另存为 {0}。"},
    {Word::SaveDamagedStuck, "存档已损坏，这一次从头开始。\n损坏的存档没有改动，{0}"},
    {Word::SaveNotWritten, "存档写不进去，进度没有保存下来。"},
};

}  // namespace

// Has the same return type as EnglishWords, so code that reads one table can read the other
// unchanged. The view is read-only and lasts for the whole run.
std::span<const WordEntry> ChineseWords() {
    // Converting the array sets both pointer and length, so the span covers every row above.
    return kChinese;
}

}  // namespace glimmer
