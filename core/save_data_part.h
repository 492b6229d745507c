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

    std::int32_t version = VERSION;
    std::int32_t levelIndex = 0;  // 0: no game started yet
    float bgmVolume = 1.0f;
    float audVolume = 1.0f;
    float playerLightSize = 1.0f;
    std::int32_t rememerCount = 16;
    bool hadHurt = true;
    bool hadChooseLevel = false;
    float pledgeSpeed = 1.0f;
    bool jumpPledge = false;
    float remererLightSize = 1.0f;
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
