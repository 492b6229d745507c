// The interface's words in English.
#include "ui/words.h"

namespace glimmer {
namespace {

// Pairs each Word id with its English text, and hands the whole table out as a read-only view.
// Placeholders are part of a text's contract: the same numbers appear in the Chinese entry for the
// same id, so a change to them must be made in both tables and wherever the values are supplied.
// ArrivalCaption takes seven: values 6, 0, 9, 2, 3, 0, 5 give "6/09  23:05  Heavy rain", so day,
// hour and minute each take two slots and the month one. Control hints come in parallel touch,
// keyboard and gamepad sets, so a new hint needs wording for each.
constexpr WordEntry kEnglish[] = {
    {Word::GameTitle, "Glimmer"},
    {Word::GameSubtitle, "Night after night of rain, he comes back to you"},
    {Word::StartGame, "Begin"},
    {Word::ContinueGame, "Continue"},
    {Word::Settings, "Settings"},
    {Word::QuitGame, "Quit"},
    {Word::OpenChooser, "Levels"},

    {Word::Menu, "Menu"},
    {Word::Skip, "Skip"},
    {Word::NextTime, "Again"},

    {Word::MusicVolume, "Music"},
    {Word::EffectVolume, "Sounds"},
    {Word::HeroLight, "His light"},
    {Word::MemoryCount, "Memories"},
    {Word::MemoryLight, "Memory light"},
    {Word::PledgeSpeed, "Pledge speed"},
    {Word::SpikesHurt, "Spikes hurt"},
    {Word::PledgeSkippable, "The pledge may be skipped"},
    {Word::MemoryColours, "Memories change colour"},
    {Word::ResetHelp, "Reset assists"},
    {Word::ResetFun, "Reset fun options"},
    {Word::Back, "Back"},

    {Word::ChooserTitle, "Choose a Level"},
    {Word::ChooserHint, "Slide along the light; tap a number to begin"},

    {Word::TouchMove, "Swipe on the left of the screen to move"},
    {Word::TouchJump, "Tap the right of the screen to jump"},
    {Word::TouchHighJump, "Hold the right of the screen to jump higher"},
    {Word::TouchPledge, "Hold the right of the screen to steady your vow"},
    {Word::TouchDodge, "Swipe on the left of the screen to dodge stray thoughts"},
    {Word::KeysMove, "Press left and right to move"},
    {Word::KeysJump, "Press Space to jump"},
    {Word::KeysHighJump, "Hold Space to jump higher"},
    {Word::KeysPledge, "Hold Space to steady your vow"},
    {Word::KeysDodge, "Press left and right to dodge stray thoughts"},
    {Word::PadMove, "Push the left stick or the d-pad to move"},
    {Word::PadJump, "Press A to jump"},
    {Word::PadHighJump, "Hold A to jump higher"},
    {Word::PadPledge, "Hold A to steady your vow"},
    {Word::PadDodge, "Push the left stick or the d-pad to dodge stray thoughts"},

    {Word::ArrivalCaption, "{0}/{1}{2}  {3}{4}:{5}{6}  Heavy rain"},

    {Word::LevelNotMade,
     "Level {0} is not made yet. It is coming.\nYour progress stays at this level."},
    {Word::LevelDamaged,
     "The file of level {0} is damaged and cannot be loaded.\nYour progress is unchanged."},
    {Word::SaveNotKept, "This time, your progress will not be saved."},
    {Word::SaveNoFolder, "There is nowhere to keep your save.\n{0}"},
    {Word::SaveInUse, "Glimmer is already open and using this save.\n{0}"},
    {Word::SaveUnreadable,
     "Your save cannot be read, so this time you begin again.\nThe old save is untouched. {0}"},
    {Word::SaveDamaged,
     "Your save is damaged, and the game begins again.\nThe damaged save was kept as {0}."},
    {Word::SaveDamagedStuck,
     "Your save is damaged, so this time you begin again.\nThe damaged save is untouched. {0}"},
    {Word::SaveNotWritten, "Your save could not be written; your progress was not kept."},
};

}  // namespace

// The span owns nothing and copies no entries. It stays valid for the whole run because the table
// it views has static storage, so a caller may keep it but cannot change an entry through it.
std::span<const WordEntry> EnglishWords() {
    // The span takes its length from the array type, so adding or removing a row needs no count to
    // be updated here.
    return kEnglish;
}

}  // namespace glimmer
