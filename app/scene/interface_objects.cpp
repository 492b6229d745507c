#include "app/scene/interface_objects.h"

#include <cmath>

#include <string>

#include "app/scene/data/interface.h"
#include "app/scene/scene_art.h"
#include "core/game_config.h"
#include "core/save_data_ranges.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "level/level_catalog.h"
#include "ui/apply_sd.h"
#include "ui/ingame_widgets.h"
#include "ui/level_title_caption.h"
#include "ui/local_text.h"
#include "ui/narration.h"
#include "ui/narration_cue.h"
#include "ui/reveal/word_show_effect.h"
#include "ui/ui_alpha_control.h"
#include "ui/ui_into_level.h"
#include "ui/ui_manager.h"
#include "ui/words.h"

namespace glimmer {
namespace {

namespace data = scene_data::ui;
using engine::GameObject;
using engine::Vector2;
using engine::ui::TextAnchor;

// The anchor and pivot of a rect, by where it sits in its parent.
constexpr Vector2 kCentre{0.5f, 0.5f};
// The y axis runs downwards, 0 at the top and 1 at the bottom. A positive y offset therefore moves
// a rect down, and a rect on the bottom edge needs a negative one to stay inside, as the guide's
// {0, -70} does.
constexpr Vector2 kTopLeft{0, 0};
constexpr Vector2 kTopRight{1, 0};
constexpr Vector2 kTop{0.5f, 0};
constexpr Vector2 kBottom{0.5f, 1};
constexpr Vector2 kBottomLeft{0, 1};

// The anchor is the pivot too, so position is the offset between matching points of the rect and
// its parent: kTopRight with {-20, 20} puts the rect's top right corner 20 left of and 20 below
// the parent's.
GameObject& Rect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                 Vector2 size) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.AddComponent<engine::ui::RectTransform>().Place(anchor, position, size);
    return o;
}

GameObject& FullRect(GameObject& parent, const std::string& name) {
    return Rect(parent, name, kCentre, {0, 0},
                {engine::ui::Canvas::kReferenceWidth, engine::ui::Canvas::kReferenceHeight});
}

// Text with a soft dark outline and shadow, readable over light and dark alike.
engine::ui::Text& Label(GameObject& o, const std::string& content, int size, engine::Color color,
                        TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto& text = o.AddComponent<engine::ui::Text>();
    text.set_fontSize(size);
    text.set_color(color);
    text.set_alignment(alignment);
    text.set_text(content);
    return text;
}

// A label that shows a word of the tables, again whenever the language changes.
engine::ui::Text& WordLabel(GameObject& o, Word word, int size, engine::Color color,
                            TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto& text = Label(o, std::string(Say(word)), size, color, alignment);
    auto& local = o.AddComponent<LocalText>();
    local.text = &text;
    local.word = word;
    return text;
}

// A separate step from Label, so that a component can go between the text and its shadow, as the
// narration needs for its reveal.
void Shade(GameObject& o, float outline = 2) {
    auto& shadow = o.AddComponent<engine::ui::Shadow>();
    shadow.effectColor = data::kShadow;
    shadow.outline = outline;
}

engine::ui::ColorBlock ControlColors() {
    return {data::kControlNormal, data::kControlFocused, data::kControlPressed,
            data::kControlDisabled};
}

engine::ui::Image& Face(GameObject& o, engine::Color color) {
    auto& image = o.AddComponent<engine::ui::Image>();
    image.set_color(color);
    return image;
}

struct MadeButton {
    GameObject& object;
    engine::ui::Button& button;
    engine::ui::Text& label;
};

// A button whose label is the word; a label that something else keeps up to date (the start
// button's, the corner's) is set by it instead, when the language changes as well.
enum class Keeps { Word, Itself };

MadeButton MakeButton(GameObject& parent, const std::string& name, Word word, Vector2 anchor,
                      Vector2 position, Vector2 size, int fontSize, Keeps keeps = Keeps::Word) {
    GameObject& o = Rect(parent, name, anchor, position, size);
    Face(o, data::kControlNormal);
    auto& button = o.AddComponent<engine::ui::Button>();
    button.colors = ControlColors();
    GameObject& labelObject = Rect(o, "Label", kCentre, {0, 0}, size);
    auto& label = keeps == Keeps::Word
                      ? WordLabel(labelObject, word, fontSize, data::kText)
                      : Label(labelObject, std::string(Say(word)), fontSize, data::kText);
    Shade(labelObject);
    return {o, button, label};
}

// A fading button: hides one panel and shows another while the screen is dark.
UI_AlphaBtn& Switch(GameObject& button, GameObject* from, GameObject* to) {
    // With nothing pushed to switchEvent the button only changes the panel, as the settings and
    // back buttons do.
    auto& fading = button.AddComponent<UI_AlphaBtn>();
    fading.curGo = from;
    fading.nextGo = to;
    return fading;
}

// The panels must exist before any of them is filled: the start menu's buttons already point at
// the play, settings and chooser panels while those are still empty.
struct Screens {
    GameObject& root;
    GameObject& start;
    GameObject& ingame;
    GameObject& set;
    GameObject& choose;
};

void BuildStartPanel(GameObject& panel, const Screens& s, UIManager& manager, bool exitButton) {
    engine::Ref<UIManager> ui(&manager);
    GameObject& title = Rect(panel, "Title", kTop, {0, 150}, {1200, 260});
    WordLabel(title, Word::GameTitle, data::kTitleSize, data::kTitle);
    Shade(title, 3);
    GameObject& subtitle = Rect(panel, "Subtitle", kTop, {0, 420}, {1400, 80});
    WordLabel(subtitle, Word::GameSubtitle, data::kSubtitleSize, data::kSubtitle);
    Shade(subtitle);

    float y = data::kMenuTop;
    auto next = [&y] {
        const float at = y;
        y += data::kMenuGap;
        return at;
    };
    MadeButton start = MakeButton(panel, "StartButton", Word::StartGame, kTop, {0, next()},
                                  data::kMenuButton, data::kButtonSize, Keeps::Itself);
    start.button.preferredFocus = true;
    Switch(start.object, &s.start, &s.ingame).switchEvent.push_back([ui] {
        if (ui) ui->Click_StartGame();
    });
    manager.startGameBtnText = &start.label;

    MadeButton settings = MakeButton(panel, "SettingsButton", Word::Settings, kTop, {0, next()},
                                     data::kMenuButton, data::kButtonSize);
    Switch(settings.object, &s.start, &s.set);

    // A page is closed, not quit: there the menu has no exit button.
    if (exitButton) {
        MadeButton quit = MakeButton(panel, "QuitButton", Word::QuitGame, kTop, {0, next()},
                                     data::kMenuButton, data::kButtonSize);
        quit.button.onClick.AddListener([ui] {
            if (ui) ui->Click_Exit();
        });
    }
    // Beside the column, which keeps its shape while the chooser is still locked; made last,
    // so Tab reaches it after the column as the eye does.
    MadeButton choose = MakeButton(panel, "ChooseButton", Word::OpenChooser, {1, 1}, {-60, -60},
                                   data::kChooserBack, data::kLabelSize);
    Switch(choose.object, &s.start, &s.choose).switchEvent.push_back([ui] {
        if (ui) ui->InitChoosePanel();
    });
    panel.AddComponent<UI_Start>().chooselevel = &choose.object;
}

// The top left corners of the play screen's two buttons, menu first, in canvas units.
Vector2 PlayButtonCorner(int i) {
    return {
        data::kCornerMargin + static_cast<float>(i) * (data::kCornerButton.x + data::kCornerGap),
        data::kCornerMargin};
}

// Quiet until touched: a faint face and label that light up while pressed.
MadeButton QuietButton(GameObject& panel, const std::string& name, Word word, int i, Keeps keeps) {
    MadeButton made = MakeButton(panel, name, word, kTopLeft, PlayButtonCorner(i),
                                 data::kCornerButton, data::kCornerSize, keeps);
    made.button.colors = {data::kCornerFace, data::kControlFocused, data::kControlPressed,
                          data::kControlDisabled};
    made.label.set_color(data::kCornerLabel);
    // Reached by touch and by their keys (R, Escape), never by the arrows that steer the hero.
    made.button.navigable = false;
    return made;
}

void BuildIngamePanel(GameObject& panel, const Screens& s, UIManager& manager) {
    engine::Ref<UIManager> ui(&manager);
    MadeButton menu = QuietButton(panel, "MenuButton", Word::Menu, 0, Keeps::Word);
    Switch(menu.object, &s.ingame, &s.start).switchEvent.push_back([ui] {
        if (ui) ui->Click_BackMenu();
    });

    MadeButton corner = QuietButton(panel, "CornerButton", Word::Skip, 1, Keeps::Itself);
    auto& ur = corner.object.AddComponent<UI_IngameUR>();
    engine::Ref<UI_IngameUR> urRef(&ur);
    corner.button.onClick.AddListener([urRef] {
        if (urRef) urRef->OnClickSelf();
    });
}

// The widgets that live through every panel change: they run routines or take signals while
// the play screen is hidden.
engine::ui::UiSprite UiSpriteOf(const engine::Sprite& sprite) {
    return {sprite.texture, sprite.rect.x, sprite.rect.y, sprite.rect.width, sprite.rect.height};
}

LevelTitleCaption& BuildOverlays(GameObject& root, UIManager& manager, const SceneArt& art) {
    GameObject& guide = Rect(root, "Guide", kBottom, {0, -70}, {1600, 90});
    auto& guideText = Label(guide, "", data::kGuideSize, data::kGuide);
    Shade(guide);
    guide.AddComponent<GuideText>().guidetext = &guideText;

    // A ring of the pledge's light, swept round as it fills, over its own faint whole ring.
    GameObject& clock = Rect(root, "SwearClock", kTop, {0, 60}, data::kClockSize);
    const engine::ui::UiSprite ring = UiSpriteOf(SpriteOf(art, "pledge.clock"));
    GameObject& trackObject = Rect(clock, "Track", kCentre, {0, 0}, data::kClockSize);
    auto& track = Face(trackObject, data::kClockTrack);
    track.set_sprite(ring);
    trackObject.SetActive(false);
    GameObject& fillObject = Rect(clock, "Fill", kCentre, {0, 0}, data::kClockSize);
    auto& face = Face(fillObject, data::kClock);
    face.set_sprite(ring);
    face.set_fillMethod(engine::ui::FillMethod::Radial360);
    face.set_fillAmount(0);
    auto& swearClock = clock.AddComponent<UI_SwearClock>();
    swearClock.image = &face;
    swearClock.track = &track;

    GameObject& caption = Rect(root, "Caption", kTop, {0, data::kArrivalTop}, data::kArrivalBox);
    auto& captionText = Label(caption, "", data::kCaptionSize, data::kCaption);
    Shade(caption);
    caption.AddComponent<UI_IntoLevel>().text = &captionText;

    GameObject& heading = Rect(root, "LevelTitle", kTop, {0, 300}, {1400, 200});
    auto& headingFade = heading.AddComponent<engine::ui::FadeGroup>();
    GameObject& headingTitle = Rect(heading, "Title", kTop, {0, 0}, {1400, 110});
    auto& titleText = Label(headingTitle, "", data::kLevelTitleSize, data::kTitle);
    Shade(headingTitle, 3);
    GameObject& headingHint = Rect(heading, "Hint", kTop, {0, 120}, {1400, 70});
    auto& hintText = Label(headingHint, "", data::kSubtitleSize, data::kSubtitle);
    Shade(headingHint);
    auto& levelTitle = heading.AddComponent<LevelTitleCaption>();
    levelTitle.title = &titleText;
    levelTitle.hint = &hintText;
    levelTitle.fade = &headingFade;
    levelTitle.wordsOf = [](int level) { return ReadLevelHeading(level); };
    // Below the arrival caption at its largest: it grows down from its top, where it hangs.
    const float arrivalFoot = data::kArrivalTop + data::kArrivalBox.y * data::kArrivalLargest;
    const float cell =
        engine::ui::Canvas::kReferenceWidth / static_cast<float>(GameConfig::mapWidth);
    levelTitle.highestRow = static_cast<int>(std::ceil(arrivalFoot / cell));
    headingFade.set_alpha(0);

    GameObject& narration = Rect(root, "Narration", kCentre, {0, 0}, data::kNarrationBox);
    auto& words = Label(narration, "", data::kNarrationSize, data::kNarration);
    words.set_lineSpacing(data::kNarrationLineSpacing);
    auto& effect = narration.AddComponent<WordShowEffect>();
    effect.EachEffectTime = data::kNarrationGlyphTime;
    effect.UpdateMeshTime = data::kNarrationStepTime;
    effect.WordEffectMode = WordShowEffect::WordEffect::LEFT_TO_RIGHT;
    Shade(narration, 2.5f);  // after the reveal, so the shadow follows each glyph in
    manager.t_levelword = &words;
    manager.wordShowEffect = &effect;

    GameObject& cue = Rect(narration, "Cue", kBottom, {0, -data::kNarrationCueLift}, {80, 60});
    Label(cue, "▼", data::kNarrationCueSize, data::kNarration);
    auto& breathing = cue.AddComponent<NarrationCue>();
    breathing.fade = &cue.AddComponent<engine::ui::FadeGroup>();
    cue.SetActive(false);
    manager.narrationCue = &cue;
    return levelTitle;
}

struct Row {
    GameObject& object;
    float y;
};

// A row is named by its Chinese words in every language, so that it is found the same way.
Row SettingsRow(GameObject& panel, Word label, float x, float y, float width) {
    GameObject& row = Rect(panel, std::string(SayIn(Language::Chinese, label)), kTopLeft, {x, y},
                           {width, data::kSlider.y});
    GameObject& name = Rect(row, "Name", kTopLeft, {0, 0}, {width, data::kSlider.y});
    WordLabel(name, label, data::kLabelSize, data::kText, TextAnchor::MiddleLeft);
    Shade(name);
    return {row, y};
}

engine::ui::Slider& MakeSlider(GameObject& row, float width, float min, float max, bool whole) {
    GameObject& o = Rect(row, "Slider", kTopRight, {0, 0}, data::kSlider);
    (void)width;
    auto& back = Face(o, data::kControlNormal);
    // Centred and 16 narrower than the slider, so 8 units of the back show at each end. The fill
    // method draws the filled part, so the rect itself keeps its width.
    GameObject& fill = Rect(o, "Fill", kCentre, {0, 0}, {data::kSlider.x - 16, 20});
    auto& fillImage = Face(fill, data::kSliderFill);
    fillImage.set_fillMethod(engine::ui::FillMethod::Horizontal);
    GameObject& handle = Rect(o, "Handle", {0, 0.5f}, {0, 0}, {28, data::kSlider.y - 12});
    // Rect made the left middle both anchor and pivot. Moving the pivot to the handle's centre
    // centres the handle on its place along the slider: at the anchor its 28 units reach 14 to
    // each side.
    handle.GetComponent<engine::ui::RectTransform>()->set_pivot({0.5f, 0.5f});
    Face(handle, data::kSliderHandle);
    auto& slider = o.AddComponent<engine::ui::Slider>();
    slider.colors = ControlColors();
    slider.targetGraphic = &back;
    slider.fillImage = &fillImage;
    slider.handle = handle.GetComponent<engine::ui::RectTransform>();
    slider.SetRange(min, max, whole);
    return slider;
}

// The whole row is the toggle: its label takes a tap too, and the focus moves through it in
// line with the buttons under it. The focus is a ring around the box, lit only when focused,
// so that it never looks like the box's check.
engine::ui::Toggle& MakeToggle(GameObject& row) {
    const float ring = data::kFocusRingWidth;
    GameObject& halo = Rect(row, "FocusRing", kTopRight, {ring, -6 - ring},
                            data::kToggle + Vector2{2 * ring, 2 * ring});
    auto& haloFace = Face(halo, {0, 0, 0, 0});
    // The box is see-through: a dark ground under it keeps the lit ring from showing inside.
    GameObject& ground = Rect(row, "BoxGround", kTopRight, {0, -6}, data::kToggle);
    const engine::Color dark = data::kPanelBackdrop;
    Face(ground, {dark.r, dark.g, dark.b, 1});
    GameObject& box = Rect(row, "Box", kTopRight, {0, -6}, data::kToggle);
    Face(box, data::kControlNormal);
    GameObject& mark = Rect(box, "Checkmark", kCentre, {0, 0}, {56, 56});
    Face(mark, data::kCheckmark);
    auto& toggle = row.AddComponent<engine::ui::Toggle>();
    toggle.targetGraphic = &haloFace;
    toggle.colors = {{0, 0, 0, 0}, data::kControlFocused, data::kControlPressed, {0, 0, 0, 0}};
    toggle.checkmark = &mark;
    return toggle;
}

void BuildSettingsPanel(GameObject& panel, const Screens& s, UIManager& manager) {
    engine::Ref<UIManager> ui(&manager);
    GameObject& backdrop = Rect(panel, "Backdrop", kCentre, {0, 0}, data::kSettingsBox);
    Face(backdrop, data::kPanelBackdrop);
    GameObject& title = Rect(panel, "Title", kTop, {0, 80}, {800, 100});
    WordLabel(title, Word::Settings, data::kButtonSize + 8, data::kTitle);
    Shade(title);

    // Each row names its field by the record's member, so a slip in it does not build; its
    // range is the slider's. The volumes go through the audio player, which saves them.
    enum class Binding { Record, MusicVolume, EffectVolume };
    struct SliderRow {
        Word label;
        const SaveDataField& field;
        Binding binding;
        bool whole;
    };
    const SliderRow sliders[] = {
        {Word::MusicVolume, SaveDataFieldOf(&SaveDataPart::bgmVolume), Binding::MusicVolume, false},
        {Word::EffectVolume, SaveDataFieldOf(&SaveDataPart::audVolume), Binding::EffectVolume,
         false},
        {Word::HeroLight, SaveDataFieldOf(&SaveDataPart::playerLightSize), Binding::Record, false},
        {Word::MemoryCount, SaveDataFieldOf(&SaveDataPart::rememerCount), Binding::Record, true},
        {Word::MemoryLight, SaveDataFieldOf(&SaveDataPart::remererLightSize), Binding::Record,
         false},
        {Word::PledgeSpeed, SaveDataFieldOf(&SaveDataPart::pledgeSpeed), Binding::Record, false},
    };
    const float leftX = 160, leftWidth = 760;
    float y = data::kSettingsTop;
    for (const SliderRow& r : sliders) {
        Row row = SettingsRow(panel, r.label, leftX, y, leftWidth);
        const SaveDataRange& range = RangeOf(r.field.name);
        auto& slider = MakeSlider(row.object, leftWidth, range.min, range.max, r.whole);
        if (r.binding == Binding::Record) {
            slider.gameObject().AddComponent<ApplySD_Slider>().Bind(r.field);
        } else {
            slider.gameObject().AddComponent<ApplyVolume_Slider>().music =
                r.binding == Binding::MusicVolume;
        }
        if (y == data::kSettingsTop) slider.preferredFocus = true;
        y += data::kSettingsRow;
    }

    struct ToggleRow {
        Word label;
        const SaveDataField& field;
    };
    const ToggleRow toggles[] = {
        {Word::SpikesHurt, SaveDataFieldOf<bool>(&SaveDataPart::hadHurt)},
        {Word::PledgeSkippable, SaveDataFieldOf<bool>(&SaveDataPart::jumpPledge)},
        {Word::MemoryColours, SaveDataFieldOf<bool>(&SaveDataPart::remererLightRandColor)},
    };
    const float rightX = 1040, rightWidth = 720;
    y = data::kSettingsTop;
    for (const ToggleRow& r : toggles) {
        Row row = SettingsRow(panel, r.label, rightX, y, rightWidth);
        MakeToggle(row.object).gameObject().AddComponent<ApplySD_Toggle>().Bind(r.field);
        y += data::kSettingsRow;
    }
    // The controls show the record when shown: showing the panel again shows the reset.
    engine::Ref<GameObject> setPanel(&s.set);
    auto reshow = [setPanel] {
        if (!setPanel) return;
        setPanel->SetActive(false);
        setPanel->SetActive(true);
    };
    y += 14;
    MadeButton help = MakeButton(panel, "ResetHelp", Word::ResetHelp, kTopLeft, {rightX, y},
                                 data::kSettingsButton, data::kLabelSize);
    help.button.onClick.AddListener([ui, reshow] {
        if (ui) ui->Click_ResetHelp();
        reshow();
    });
    y += data::kSettingsRow;
    MadeButton funny = MakeButton(panel, "ResetFunny", Word::ResetFun, kTopLeft, {rightX, y},
                                  data::kSettingsButton, data::kLabelSize);
    funny.button.onClick.AddListener([ui, reshow] {
        if (ui) ui->Click_ResetFunny();
        reshow();
    });
    y += data::kSettingsRow;
    MadeButton back = MakeButton(panel, "Back", Word::Back, kTopLeft, {rightX, y},
                                 data::kSettingsButton, data::kButtonSize);
    Switch(back.object, &s.set, &s.start);
    // Under the way back, the last of the column that Up and Down walk: it names both
    // languages, each in its own words, and a press goes to the next one.
    y += data::kSettingsRow;
    GameObject& language =
        Rect(panel, "LanguageButton", kTopLeft, {rightX, y}, data::kLanguageButton);
    Face(language, data::kControlNormal);
    language.AddComponent<engine::ui::Button>().colors = ControlColors();
    GameObject& languageLabel = Rect(language, "Label", kCentre, {0, 0}, data::kLanguageButton);
    auto& languageText = Label(languageLabel, "", data::kLabelSize, data::kText);
    Shade(languageLabel);
    language.AddComponent<ApplyLanguage_Button>().label = &languageText;
}

void BuildChoosePanel(GameObject& panel, const Screens& s, UIManager& manager) {
    engine::Ref<UIManager> ui(&manager);
    auto& strip = panel.AddComponent<engine::ui::DragArea>();
    strip.onBeginDrag = [ui](const engine::ui::PointerEventData& d) {
        if (ui) ui->OnChoosePanelDragBegin(d);
    };
    strip.onDrag = [ui](const engine::ui::PointerEventData& d) {
        if (ui) ui->OnChoosePanelDrag(d);
    };
    strip.onEndDrag = [ui](const engine::ui::PointerEventData& d) {
        if (ui) ui->OnChoosePanelDragEnd(d);
    };
    // In the top right corner, which the row never reaches: it slides along its own line from
    // the top left to the bottom right, so both ends of the screen on that line are its own.
    GameObject& title = Rect(panel, "Title", kTopRight, {-60, 40}, {700, 100});
    WordLabel(title, Word::ChooserTitle, data::kButtonSize + 8, data::kTitle,
              TextAnchor::MiddleRight);
    Shade(title);
    GameObject& hint = Rect(panel, "Hint", kTopRight, {-60, 150}, {900, 80});
    WordLabel(hint, Word::ChooserHint, data::kSubtitleSize, data::kSubtitle,
              TextAnchor::MiddleRight);
    Shade(hint);
    MadeButton back = MakeButton(panel, "Back", Word::Back, kBottomLeft, {60, -50},
                                 data::kChooserBack, data::kButtonSize);
    Switch(back.object, &s.choose, &s.start);

    // The template of one level button: a face, and its number as its first text.
    GameObject& holder = panel.scene().CreateTemplate("LevelButton");
    holder.AddComponent<engine::ui::RectTransform>().Place(kCentre, {0, 0}, data::kLevelButton);
    Face(holder, data::kControlNormal);
    holder.AddComponent<engine::ui::Button>().colors = ControlColors();
    GameObject& number = Rect(holder, "Number", kCentre, {0, 0}, data::kLevelButton);
    Label(number, "", data::kLevelButtonSize, data::kText);
    Shade(number);
    // Under the face, so the number stays the button's first text.
    GameObject& name = Rect(holder, "LevelName", kBottom, {0, 58}, data::kLevelButtonTitle);
    Label(name, "", data::kLevelButtonTitleSize, data::kSubtitle);
    Shade(name);
    manager.levelbtnTemplate = &holder;
    manager.levelTitle = [](int level) { return ReadLevelHeading(level).title; };
}

}  // namespace

InterfaceObjects BuildInterfaceObjects(engine::Scene& scene, const SceneArt& art, int launchLevel,
                                       bool throughInterlude, std::function<void()> quit,
                                       bool exitButton) {
    auto& events = scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();

    GameObject& root = scene.CreateObject("UI");
    root.AddComponent<engine::ui::Canvas>().set_sortingOrder(data::kCanvasOrder);
    auto& whole = root.AddComponent<engine::ui::FadeGroup>();
    GameObject& screensObject = FullRect(root, "Screens");
    auto& screenFade = screensObject.AddComponent<engine::ui::FadeGroup>();

    auto& manager = root.AddComponent<UIManager>();
    manager.allUIAphla = &whole;
    manager.launchLevel = launchLevel;
    manager.launchThroughInterlude = throughInterlude;
    manager.quit = std::move(quit);
    manager.readNarration = [](NarrationTexts& texts) {
        if (auto read = LoadNarration()) texts = std::move(*read);
    };
    manager.readNarration(manager.levelwords);

    auto& fade = root.AddComponent<UI_AlphaControl>();
    fade.canvasGroup = &screenFade;
    fade.eventSystem = &events.gameObject();
    fade.tranTimer = data::kScreenFadeTime;

    Screens s{screensObject, FullRect(screensObject, "panel_start"),
              FullRect(screensObject, "panel_ingame"), FullRect(screensObject, "panel_set"),
              FullRect(screensObject, "panel_choose")};
    manager.panel_start = &s.start;
    manager.panel_ingame = &s.ingame;
    manager.panel_set = &s.set;
    manager.panel_choose = &s.choose;

    BuildStartPanel(s.start, s, manager, exitButton);
    BuildIngamePanel(s.ingame, s, manager);
    // The settings controls take their fields' names before they first wake, when shown.
    s.set.SetActive(false);
    BuildSettingsPanel(s.set, s, manager);
    BuildChoosePanel(s.choose, s, manager);
    LevelTitleCaption& levelTitle = BuildOverlays(screensObject, manager, art);

    engine::Ref<UIManager> ui(&manager);
    events.onCancel.AddListener([ui] {
        if (ui) ui->GoBack();
    });
    return {manager, events, levelTitle};
}

std::vector<RoomCellRect> PlayButtonCells() {
    // The canvas shows the whole room, a cell every this many canvas units.
    const float cell =
        engine::ui::Canvas::kReferenceWidth / static_cast<float>(GameConfig::mapWidth);
    std::vector<RoomCellRect> cells;
    for (int i = 0; i < 2; ++i) {
        const Vector2 a = PlayButtonCorner(i);
        const Vector2 b = a + data::kCornerButton;
        cells.push_back({static_cast<int>(a.x / cell), static_cast<int>(std::ceil(b.x / cell)) - 1,
                         static_cast<int>(a.y / cell),
                         static_cast<int>(std::ceil(b.y / cell)) - 1});
    }
    return cells;
}

}  // namespace glimmer
