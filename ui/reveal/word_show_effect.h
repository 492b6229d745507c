// WordShowEffect: reveals a UI text glyph by glyph each time its content changes, in one of
// the reveal styles, one step at a time (a step at most every UpdateMeshTime seconds, each
// glyph in EachEffectTime), and calls a one-shot action when the last glyph is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "ui/reveal/reveal_styles.h"

namespace glimmer {

class WordShowEffect : public engine::ui::MeshModifier {
  public:
    // NULL_ is the style that shows the whole text at once (NULL itself is taken in C++).
    enum class WordEffect : std::int32_t { NULL_ = 0, WHOLE_WORD = 1, LEFT_TO_RIGHT = 2 };

    // Scene data.
    float EachEffectTime = 0.5f;
    float UpdateMeshTime = 0.1f;
    WordEffect WordEffectMode = WordEffect::NULL_;

    bool IsRunning() const { return isRunning_; }
    void Run();
    // Jumps to the last glyph fully faded: a running reveal completes at its next step.
    void Stop();
    void AddOnceCompleteListener(std::function<void()> action);
    // Throws std::out_of_range for a mode outside the three; the style then stays as it was.
    void ChangeEffectMode(WordEffect mode);
    // Sets the content after delayTime seconds (at the next frame at the soonest); a later
    // call replaces a change still waiting.
    void ChangeContent(std::string content, float delayTime);

    void ModifyMesh(engine::ui::MeshBuilder& mesh) override;

    // For tests and the narration: where the reveal stands.
    int currentWordIndex() const { return _currentWordIndex; }
    int allWordIndex() const { return _allWordIndex; }
    int updateNum() const { return _updateNum; }
    int wordUpdateTimes() const { return _wordUpdateTimes; }
    float alphaOffset() const { return _alphaOffset; }
    const WordAlphaEffectBase* style() const { return _wordAlphaEffect.get(); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void InitData();
    void InitEffectMode();
    int GlyphCount();
    engine::Routine Wait(std::string content, float delayTime);

    int _currentWordIndex = 1;
    int _allWordIndex = 1;
    float _updateWordTime = 0;
    bool isRunning_ = false;
    engine::Ref<engine::ui::Text> _text;
    int _updateNum = 0;
    std::optional<std::string> _oldText;
    int _wordUpdateTimes = 0;
    float _alphaOffset = 0;
    std::unique_ptr<WordAlphaEffectBase> _wordAlphaEffect;
    WordEffect _styleMode = WordEffect::NULL_;  // the mode _wordAlphaEffect was made for
    std::function<void()> _onComplete;
};

}  // namespace glimmer
