// SaveDataPart: the one record of progress and player settings, and the table of its fields
// by name (the file's member list and the settings controls both go through it).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

namespace glimmer {

struct SaveDataPart {
    // The current record version; a class constant, not stored.
    static constexpr std::int32_t VERSION = 2;

    // The version the record was stored at; one of 1 or less is upgraded when it is read.
    std::int32_t version = VERSION;
    // The level to play next, 1 to 122; 0: no game started yet (the opening narration first).
    std::int32_t levelIndex = 0;
    // Music volume.
    float bgmVolume = 1.0f;
    // Sound-effect volume.
    float audVolume = 1.0f;
    // Scale of the hero's light.
    float playerLightSize = 1.0f;
    // How many memory lights (past lives) are kept; 0: none.
    std::int32_t rememerCount = 16;
    // Traps (the spikes) kill the hero; false makes them harmless.
    bool hadHurt = true;
    // The start panel offers the level chooser; set when the saved level reaches the last.
    bool hadChooseLevel = false;
    // Factor on the speed at which the pledge fills.
    float pledgeSpeed = 1.0f;
    // The pledge may be skipped ("jumped") with the play screen's corner button.
    bool jumpPledge = false;
    // Scale of the memory lights.
    float remererLightSize = 1.0f;
    // The memory lights take random colours.
    bool remererLightRandColor = false;

    bool operator==(const SaveDataPart&) const = default;
};

struct SaveDataField {
    using Member =
        std::variant<std::int32_t SaveDataPart::*, float SaveDataPart::*, bool SaveDataPart::*>;
    std::string_view name;
    Member member;
};

// Every field in declaration order, which is also the order of the members in the file.
inline constexpr std::array<SaveDataField, 12> kSaveDataFields{{
    {"version", &SaveDataPart::version},
    {"levelIndex", &SaveDataPart::levelIndex},
    {"bgmVolume", &SaveDataPart::bgmVolume},
    {"audVolume", &SaveDataPart::audVolume},
    {"playerLightSize", &SaveDataPart::playerLightSize},
    {"rememerCount", &SaveDataPart::rememerCount},
    {"hadHurt", &SaveDataPart::hadHurt},
    {"hadChooseLevel", &SaveDataPart::hadChooseLevel},
    {"pledgeSpeed", &SaveDataPart::pledgeSpeed},
    {"jumpPledge", &SaveDataPart::jumpPledge},
    {"remererLightSize", &SaveDataPart::remererLightSize},
    {"remererLightRandColor", &SaveDataPart::remererLightRandColor},
}};

// The field called name, or null.
inline const SaveDataField* FindSaveDataField(std::string_view name) {
    for (const auto& field : kSaveDataFields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

}  // namespace glimmer
