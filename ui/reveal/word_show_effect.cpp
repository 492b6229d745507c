/*
 * Steps a reveal through a text's glyphs and lets the chosen style draw each state. Update
 * advances the glyph and step counters and marks the vertices dirty; ModifyMesh then hands those
 * counters to the style. ModifyMesh also notices changed content and starts the reveal again, so
 * setting the text is enough to begin one. Awake must come first, as it finds the text and creates
 * the style.
 */
#include "ui/reveal/word_show_effect.h"

#include <cmath>
#include <stdexcept>

#include "engine/loop/loop.h"

namespace glimmer {

void WordShowEffect::Awake() {
    _text = gameObject().GetComponent<engine::ui::Text>();
    InitData();
}

int WordShowEffect::GlyphCount() {
    if (!_text) return 1;
    return static_cast<int>(_text->layout().vertices.size() / 4);
}

void WordShowEffect::InitData() {
    _updateWordTime = engine::Time::time();
    _currentWordIndex = 1;
    _allWordIndex = GlyphCount();
    _updateNum = 0;
    // Rounded up to whole steps: 0.5 s at 0.1 s gives 5 steps of 0.2 alpha, and 0.5 s at 0.2 s
    // gives 3 steps of a third.
    _wordUpdateTimes = static_cast<int>(std::ceil(EachEffectTime / UpdateMeshTime));
    _alphaOffset = 1.0f / static_cast<float>(_wordUpdateTimes);
    InitEffectMode();
    _wordAlphaEffect->Init(_alphaOffset, _wordUpdateTimes);
}

void WordShowEffect::InitEffectMode() {
    // A style holds nothing of a reveal but what Init gives it: the one made is kept while the
    // mode stays, so a new line allocates no style.
    if (_wordAlphaEffect && _styleMode == WordEffectMode) return;
    switch (WordEffectMode) {
        case WordEffect::NULL_:
            _wordAlphaEffect = std::make_unique<NullEffect>();
            break;
        case WordEffect::WHOLE_WORD:
            _wordAlphaEffect = std::make_unique<ChangeWholeWordAlpha>();
            break;
        case WordEffect::LEFT_TO_RIGHT:
            _wordAlphaEffect = std::make_unique<LeftToRightAlpha>();
            break;
        default:
            throw std::out_of_range("WordEffect " +
                                    std::to_string(static_cast<int>(WordEffectMode)));
    }
    _styleMode = WordEffectMode;
}

void WordShowEffect::Run() {
    InitData();
    // In NULL_ mode nothing runs, so a waiting completion action is not called.
    isRunning_ = WordEffectMode != WordEffect::NULL_;
}

void WordShowEffect::Stop() {
    _currentWordIndex = _allWordIndex;
    _updateNum = _wordUpdateTimes;
}

void WordShowEffect::AddOnceCompleteListener(std::function<void()> action) {
    // Holds a single action: a second call replaces one still waiting.
    _onComplete = std::move(action);
}

void WordShowEffect::ChangeEffectMode(WordEffect mode) {
    WordEffectMode = mode;
    // Resets the counters but not isRunning_, so a reveal under way starts over from the first
    // glyph in the new style.
    InitData();
}

void WordShowEffect::ChangeContent(std::string content, float delayTime) {
    // The old text is completed instead of staying half revealed during the delay.
    Stop();
    StopAllRoutines();
    StartRoutine(Wait(std::move(content), delayTime));
}

engine::Routine WordShowEffect::Wait(std::string content, float delayTime) {
    co_await engine::WaitSeconds{delayTime};
    if (_text) _text->set_text(std::move(content));
}

void WordShowEffect::ModifyMesh(engine::ui::MeshBuilder& mesh) {
    if (!isActiveAndEnabled() || !_text) return;
    // _oldText is empty at first, so even an empty text counts as new. Setting equal content again
    // starts nothing; Run does that.
    if (!_oldText || *_oldText != _text->text()) {
        _oldText = _text->text();
        InitData();
        isRunning_ = WordEffectMode != WordEffect::NULL_;
    }
    _wordAlphaEffect->ModifyMesh(mesh, _currentWordIndex, _updateNum);
}

void WordShowEffect::Update() {
    if (!isRunning_) return;
    const float now = engine::Time::time();
    // At most one step per frame: after a long frame the reveal does not catch up.
    if (!(now - _updateWordTime > UpdateMeshTime)) return;
    _updateWordTime = now;
    if (_updateNum == _wordUpdateTimes) {
        if (_currentWordIndex < _allWordIndex) {
            _currentWordIndex += 1;
            _updateNum = 0;
        } else {
            isRunning_ = false;
            if (_onComplete) {
                // Taken out first: the action may register the next one.
                std::function<void()> action = std::move(_onComplete);
                // A moved-from function has an unspecified state, so it is emptied here, and
                // before the call, so that an action registered inside it survives.
                _onComplete = nullptr;
                action();
            }
        }
    }
    // Also runs on the completing step: 5 steps end at 6, which LeftToRightAlpha draws as laid out
    // and ChangeWholeWordAlpha clamps to full alpha.
    _updateNum += 1;
    if (_text) _text->SetVerticesDirty();
}

}  // namespace glimmer
