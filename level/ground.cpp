/*
 * Turns map text into placed objects. Loading by number recycles the pieces of the last load,
 * fetches the text through a cache and passes it to the text overload, which places one object per
 * parsed line. Pieces come from a pool keyed by template name before new copies are made, and
 * hadCreat lists those in use so that the next numbered load can take them back. The two reserved
 * names move existing objects, which are not listed or pooled by a load.
 */
#include "level/ground.h"

#include "engine/assets/assets.h"
#include "engine/base/base.h"
#include "level/text_map.h"

namespace glimmer {

std::string Ground::MapResourcePath(int level) {
    return "map/" + std::to_string(level);
}

void Ground::Start() {
    InitDic_Templates();
}

void Ground::InitDic_Templates() {
    for (const auto& tpl : templates) {
        // Templates sharing a name overwrite one another, so the last one in the list is the one
        // copied.
        if (tpl) dic_templates[tpl->name()] = tpl;
    }
}

bool Ground::LoadLevel(int level) {
    // Covers a load that comes before Start has filled the table.
    if (dic_templates.empty()) InitDic_Templates();
    for (auto& go : hadCreat) {
        if (go) RecyleMapGo(*go);
    }
    hadCreat.clear();
    const std::string path = MapResourcePath(level);
    auto cached = dic_is.find(level);
    if (cached == dic_is.end()) {
        std::optional<std::string> text = engine::Resources::LoadText(path);
        if (!text) {
            engine::Log::Error(path + ": there is no such map");
            return false;
        }
        cached = dic_is.emplace(level, std::move(*text)).first;
    }
    // Only the text is cached; it is parsed again on each load, so its errors are logged again
    // too.
    LoadLevel(cached->second, path);
    return true;
}

void Ground::LoadLevel(std::string_view leveldata, std::string_view mapName) {
    TextMap map = ParseTextMap(leveldata, mapName);
    for (const std::string& error : map.errors) engine::Log::Error(error);
    for (const TextMapLine& line : map.lines) {
        engine::GameObject* piece = nullptr;
        // The names are compared whole, so the trailing space of "You " counts: a name of "You"
        // without it is looked up as a map piece.
        if (line.name == kYouName || line.name == kPlayName) {
            piece = Reserved(line.name);
            if (!piece) {
                engine::Log::Error(std::string(mapName) + " line " + std::to_string(line.number) +
                                   ": there is no object for '" + line.name + "' to move");
                continue;
            }
        } else {
            piece = GetMapGo(line.name);
            if (!piece) {
                engine::Log::Error(std::string(mapName) + " line " + std::to_string(line.number) +
                                   ": no map piece is named '" + line.name + "'");
                continue;
            }
            hadCreat.emplace_back(piece);
        }
        // A reused piece still has the placement of its last use, so position, rotation and scale
        // are all written.
        engine::Transform& t = piece->transform();
        t.set_position(line.position);
        t.set_eulerAngles(line.rotation);
        t.set_localScale(line.scale);
    }
}

engine::GameObject* Ground::Reserved(std::string_view name) {
    if (name == kYouName) return you ? you.get() : scene().Find(kYouName);
    return player ? player.get() : scene().Find("Player");
}

engine::GameObject* Ground::GetMapGo(std::string_view propname) {
    engine::Log::Info(propname);
    if (auto pooled = mapPool.find(propname); pooled != mapPool.end()) {
        auto& list = pooled->second;
        // A pooled piece destroyed meanwhile is dropped, not handed out.
        while (!list.empty() && !list.back()) list.pop_back();
        if (!list.empty()) {
            engine::GameObject* go = list.back().get();
            list.pop_back();
            go->SetActive(true);
            return go;
        }
    }
    auto tpl = dic_templates.find(propname);
    if (tpl == dic_templates.end() || !tpl->second) return nullptr;
    return &scene().Instantiate(*tpl->second, &gameObject());
}

void Ground::RecyleMapGo(engine::GameObject& go) {
    // A copy is named after its template with a suffix in brackets: "Box(Clone)".
    const std::string& name = go.name();
    // Gives the key GetMapGo asks for, so "Box(Clone)" is pooled as "Box". Without a bracket, find
    // returns npos and the whole name is the key.
    std::string key = name.substr(0, name.find('('));
    mapPool[key].emplace_back(&go);
    go.SetActive(false);
}

}  // namespace glimmer
