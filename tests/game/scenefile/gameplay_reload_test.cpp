/*
 * Edits the asset files of a running game and checks that a reload takes the new values in while
 * the gorilla stays where the player had moved it. It works on a scratch copy of the assets,
 * changing first the scene file and then a prefab the scene uses. Each edit is followed by an
 * explicit check for changes and one frame, and the edited values are read back at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scenefile/scene_reload.h"
#include "engine/scenefile/written_fields.h"
#include "engine/settings/scratch_dir.h"
#include "game/boot.h"
#include "game/combat/decrease_player_health.h"
#include "game/level/on_destroy_building.h"

namespace {

namespace fs = std::filesystem;

// Replaces text in a file as an editor saving it a moment later would.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced. If the text is missing, the ASSERT ends this helper
  // alone and leaves the file as it was, and the caller runs on.
  std::string text = scenefiletest::ReadText(file);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  scenefiletest::WriteText(file, text.replace(at, from.size(), to));
  // Two writes close together can get the same time stamp, so the time is moved on by a second to
  // make the file surely count as newer.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
}

TEST(GamePlayReload, EditsOfTheSceneAndOfTheCityReloadWithTheGorillaWhereItWas) {
  sbtest::ScratchDir dir;
  fs::copy(SB_ASSETS_DIR, dir.path(), fs::copy_options::recursive);
  engine::Engine engine;
  silverback::BootGame(engine, dir.path());
  engine::SceneReload& reload = engine::SceneReload::Install(engine);
  reload.KeepPlaceOf("/GamePlay/GorillaPlayer");
  engine.scenes().LoadScene("GamePlay");
  engine.StepFrames(2);
  // Looks the object up afresh at each use, because a reload may replace objects and leave an
  // older pointer dangling.
  auto find = [&](std::string_view path) {
    engine::GameObject* o = engine.scenes().GetActiveScene().FindByPath(path);
    if (!o) throw std::runtime_error("no " + std::string(path));
    return o;
  };
  struct Case {
    const char* file;
    const char* from;
    const char* to;
  };
  // The edits build on each other: the second reload also reads the scene file changed by the
  // first, so the damage of 25 must still be there at the end.
  for (const Case& c :
       {Case{"scenes/GamePlay.json", R"("damageToPlayer": 10)", R"("damageToPlayer": 25)"},
        Case{"prefabs/City.json", R"("type": "OnDestroyBuilding", "count": 1})",
             R"("type": "OnDestroyBuilding", "count": 3})"}}) {
    SCOPED_TRACE(c.file);
    // Moved away from its starting place, as otherwise a reload that put it back at the start
    // could pass.
    find("/GamePlay/GorillaPlayer")->transform().SetPosition({30, 0.05f, 40});
    Edit(dir / c.file, c.from, c.to);
    ASSERT_TRUE(reload.CheckNow()) << reload.lastError();
    engine.StepFrames(1);
    EXPECT_EQ(engine.scenes().failedLoads(), 0) << engine.scenes().lastLoadFailure();
    const engine::Vector3 at = find("/GamePlay/GorillaPlayer")->transform().position();
    EXPECT_NEAR(at.x, 30, 0.01f);
    EXPECT_NEAR(at.z, 40, 0.01f);
  }
  EXPECT_EQ(find("/Hazards/ElectricFence")
                ->GetComponent<silverback::DecreasePlayerHealth>()
                ->damageToPlayer,
            25);
  EXPECT_EQ(find("/City/Bank")->GetComponent<silverback::OnDestroyBuilding>()->count, 3);
}

}  // namespace
