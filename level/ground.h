// Ground: builds a level from a text map instead of a tile template. Each line names a map
// piece (a template, copied or reused by name) and places it; "You " moves the beloved and
// "Play" the hero. Nothing of the game calls it: the scene binds it where it is wanted.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"

namespace glimmer {

class Ground : public engine::Behaviour {
  public:
    // Scene data: the map piece templates, known by their object names, and the two objects
    // the reserved names move. Left unset, they are the active objects named "You " and
    // "Player".
    std::vector<engine::Ref<engine::GameObject>> templates;
    engine::Ref<engine::GameObject> you;
    engine::Ref<engine::GameObject> player;

    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> dic_templates;
    std::map<int, std::string> dic_is;  // map texts by number, once read
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> mapPool;
    std::vector<engine::Ref<engine::GameObject>> hadCreat;

    static constexpr std::string_view kYouName = "You ";
    static constexpr std::string_view kPlayName = "Play";

    // Recycles the last load's pieces and builds map "map/<level>"; a map that does not
    // exist is logged and leaves the level empty. False when there is no such map.
    bool LoadLevel(int level);
    // Builds the pieces of one map text; lines that cannot be built are logged (naming
    // mapName and the line) and skipped.
    void LoadLevel(std::string_view leveldata, std::string_view mapName = "map text");
    void InitDic_Templates();
    void RecyleMapGo(engine::GameObject& go);
    // Null (logged) when no template has that name.
    engine::GameObject* GetMapGo(std::string_view propname);

    static std::string MapResourcePath(int level);

  protected:
    void Start() override;

  private:
    engine::GameObject* Reserved(std::string_view name);
};

}  // namespace glimmer
