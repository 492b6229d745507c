// A behaviour that writes every hook it receives into a shared journal, for order tests.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace testing_support {

// Each hook passes its name to Note, which appends an entry such as "a.Update". Recorders given
// the same journal leave one sequence, so order can be compared across objects.
class HookRecorder : public engine::Behaviour {
  public:
    HookRecorder(std::vector<std::string>* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    // Plain counts, for tests that need how often and not in what order.
    int updates = 0;
    int fixedUpdates = 0;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override {
        ++fixedUpdates;
        Note("FixedUpdate");
    }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { journal_->push_back(label_ + "." + hook); }

    // Not owned: it must outlive the recorder, whose OnDestroy still writes to it.
    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace testing_support
