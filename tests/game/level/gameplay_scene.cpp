/*
 * Builds a whole gameplay scene in code for the level tests, then drives it and reads back the
 * progress it saved. Build creates the objects, wires them into the game's behaviours and leaves
 * plain pointers to them in the fixture. Start brings the scene to life, and Play chains
 * SetProgress, Build and Start in the order they need. Progress passes through the preferences of
 * the fixture's own engine, both on the way in and when Score and its siblings read it. Error
 * lines gathered from the log while a test runs make it fail in TearDown.
 */
#include "gameplay_scene.h"

#include <algorithm>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/physics/rigidbody.h"
#include "engine/services.h"
#include "engine/settings/settings_store.h"
#include "game/progress/preferences.h"

namespace level_test {

using silverback::Preferences;

// Before a double colon the name engine means the namespace, while the argument is the fixture's
// member of the same name.
GameplayScene::GameplayScene() {
  engine::InstallServices(engine);
  // The sink holds its own copy of the shared pointer instead of this. The errors member is
  // declared after engine and so is destroyed first, and the copy keeps the list alive for lines
  // logged while the engine shuts down.
  engine.log().AddSink([errors = errors](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors->emplace_back(line);
  });
}

void GameplayScene::TearDown() {
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(errors->empty()) << errors->front();
}

void GameplayScene::SetProgress(std::int32_t mode, std::int32_t level, std::int32_t unlock) {
  Preferences::Instance(engine.prefs()).Mode(mode);
  Preferences::Instance(engine.prefs()).LevelCareerMode(level);
  Preferences::Instance(engine.prefs()).LevelUnlockCareerMode(unlock);
}

// A null parent makes a top-level object. The object goes into the scene that is active at the
// time of the call.
engine::GameObject& GameplayScene::Object(const std::string& name, engine::GameObject* parent,
                                          bool active) {
  return engine.scenes().GetActiveScene().CreateObject(
      name, parent ? &parent->transform() : nullptr, active);
}

engine::Text& GameplayScene::TextWidget(const std::string& name, engine::GameObject* parent) {
  return Object(name, parent).AddComponent<engine::Text>();
}

engine::AudioSource& GameplayScene::Sound(const std::string& name, engine::GameObject* parent) {
  auto& source = Object(name, parent).AddComponent<engine::AudioSource>();
  // Keeps the source silent when the root is shown, so a test that finds it playing knows that
  // game code started it.
  source.SetPlayOnAwake(false);
  source.SetClip(&engine.assets().Add(name, std::make_shared<engine::AudioClip>(name, 10.0f)));
  return source;
}

// Creation order matters here because it sets the child indices: Anims has to come first to be
// child 0 of the level, and Marker, Part1 and Part2 become children 0, 1 and 2 of their building.
Level GameplayScene::MakeLevel(int index, const LevelDesc& desc) {
  Level level;
  level.object = &Object("Level" + std::to_string(index), careerLevels, false);
  level.stats = &level.object->AddComponent<silverback::LevelStats>();
  level.anims = &Object("Anims", level.object, false);
  // animScene and scenesTime run in parallel, entry i of one belonging to entry i of the other.
  // With no sceneTimes both stay empty.
  for (std::size_t i = 0; i < desc.sceneTimes.size(); ++i) {
    engine::GameObject& scene = Object("Scene" + std::to_string(i), level.anims, false);
    level.scenes.push_back(&scene);
    level.stats->animScene.emplace_back(&scene);
  }
  level.stats->scenesTime = desc.sceneTimes;
  for (int i = 0; i < desc.targets; ++i) {
    TargetBuilding target;
    target.object = &Object("Police" + std::to_string(i), level.object);
    target.health = &target.object->AddComponent<silverback::Health>();
    // Differs from the 200 that arming sets later, so a test can tell whether a building has been
    // armed.
    target.health->health = 80;
    target.marker = &Object("Marker", target.object, false);
    engine::GameObject& part1 = Object("Part1", target.object);
    engine::GameObject& part2 = Object("Part2", target.object);
    for (engine::GameObject* o : {target.object, &part1, &part2}) {
      auto& animator = o->AddComponent<engine::Animator>();
      // Starts disabled so that a test can see arming switch it on.
      animator.SetEnabled(false);
      target.animators.push_back(&animator);
    }
    level.stats->Buildings.emplace_back(target.object);
    // Stores a copy, so the target must be complete by now.
    level.targets.push_back(target);
  }
  level.spawn = &Object("Spawn", level.object);
  // The x position tells which level was chosen: index 0 spawns at 10, index 1 at 20, index 2 at
  // 30.
  level.spawn->transform().SetPosition({10.0f * static_cast<float>(index + 1), 0, 5});
  level.spawn->transform().SetEulerAngles({0, 90, 0});
  level.stats->spawnPoints.emplace_back(level.spawn);
  // Taken from the description and not from the number of buildings made, so a test can let the
  // two differ.
  level.stats->totalCount = desc.totalCount;
  level.stats->pointsToWin = desc.pointsToWin;
  level.stats->time = desc.time;
  level.stats->missionText = desc.missionText;
  return level;
}

// Call it once per fixture: the lists of skies, skins, levels and cut scenes are appended to and
// not cleared. Without ads the ads pointer stays null.
void GameplayScene::Build(const std::vector<LevelDesc>& descs, bool withAds) {
  // While the root is hidden a test can still add objects or change fields, as the saturation test
  // does with the HUD's temp before it calls Start.
  root = &Object("GamePlay", nullptr, false);

  if (withAds) ads = &Object("Ads", root).AddComponent<RecordingHandler>();

  for (int i = 0; i < 2; ++i) {
    const std::string sky = "Sky" + std::to_string(i);
    skies.push_back(&engine.assets().Add(sky, std::make_shared<engine::Material>(sky)));
    const std::string skin = "Skin" + std::to_string(i);
    skins.push_back(&engine.assets().Add(skin, std::make_shared<engine::Material>(skin)));
  }

  // The gorilla, with the character kit's controller and the game's side of its health.
  gorilla = &Object("GorillaPlayer", root);
  gorilla->SetTag("Player");
  gorillaController = &gorilla->AddComponent<kits::character::ThirdPersonController>();
  gorillaMesh = &Object("Body", gorilla).AddComponent<engine::SkinnedMeshRenderer>();
  engine::GameObject& healthBar = Object("HealthBar", root);
  playerHealth = &healthBar.AddComponent<silverback::PlayerHealth>();
  playerHealth->maxHealth = 100;
  playerHealth->minHealth = 100;
  playerHealth->healthFiller = &healthBar.AddComponent<engine::Image>();

  // HUD.
  engine::GameObject& canvas = Object("Canvas", root);
  // The last argument sets the object's own flag, the one activeSelf() reports. It does not depend
  // on the hidden root, so these starting states can be compared before and after Start.
  activeObjective = &Object("Objective", &canvas, false);
  pauseButton = &Object("PauseButton", &canvas, false);
  skipAnimationBtn = &Object("SkipAnimation", &canvas);
  missionBox = &Object("MissionBox", &canvas, false);
  missionText = &TextWidget("Instruction", missionBox);
  cutSceneSkipBtn = &Object("CutSceneSkip", &canvas, false);
  jumpbtn = &Object("JumpButton", &canvas);
  killingText = &TextWidget("Kills", &canvas);
  levelNumber = &TextWidget("LevelNumber", &canvas);
  clock = &TextWidget("Clock", &canvas);

  engine::GameObject& hudObject = Object("HUD", &canvas);
  hud = &hudObject.AddComponent<silverback::UIManager>();
  pausePanel = &Object("PauseDialouge", &canvas, false);
  loadingPanel = &Object("LoadingDialouge", &canvas, false);
  menuLoadingPanel = &Object("LoadingBAckMainMenu", &canvas, false);
  winPanel = &Object("WinDialouge", &canvas, false);
  nextButton = &Object("Next", winPanel);
  rewardOnComplete = &TextWidget("RewardOnComplete", winPanel);
  totalCashOnComplete = &TextWidget("TotalCash", winPanel);
  losePanel = &Object("LoseDialouge", &canvas, false);
  rewardOnFail = &TextWidget("RewardOnFail", losePanel);
  totalCashOnFail = &TextWidget("TotalCash", losePanel);
  healthUpPanel = &Object("HealthUp", &canvas, false);
  medikitPanel = &Object("MediKitReward", &canvas);
  medikitAnimator = &medikitPanel->AddComponent<engine::Animator>();
  // Off at first, so that a test can see RewardMediKit enable it.
  medikitAnimator->SetEnabled(false);
  stopAudio = &Sound("Traffic", root);
  normalSound = &Sound("Click", &hudObject);
  nextSound = &Sound("NextSound", &hudObject);
  restartSound = &Sound("RestartSond", &hudObject);
  music = &Sound("Music", root);
  // Hides the object itself, so the music stays inactive even after the root is shown.
  music->gameObject().SetActive(false);

  hud->PauseDialouge = pausePanel;
  hud->LoadingDialouge = loadingPanel;
  hud->LoadingBAckMainMenu = menuLoadingPanel;
  hud->WinDialouge = winPanel;
  hud->LoseDialouge = losePanel;
  hud->Next = nextButton;
  hud->healthUpPanel = healthUpPanel;
  hud->RewardOnComplete = rewardOnComplete;
  hud->totalCashOnComplete = totalCashOnComplete;
  hud->RewardOnFail = rewardOnFail;
  hud->totalCashOnFail = totalCashOnFail;
  hud->stopAudios = {stopAudio};
  hud->RewardOnCompletePanel = medikitPanel;
  hud->NextSound = nextSound;
  hud->RestartSond = restartSound;
  hud->NormalSound = normalSound;
  // Starting amount for doubleCoinsFun: the first use makes it 100, the second 200.
  hud->temp = 50;

  // Career levels.
  careerLevels = &Object("CareerModeLevels", root);
  // careerLevels must exist first because MakeLevel parents to it. Levels are added in index
  // order, so level i is also child i.
  for (std::size_t i = 0; i < descs.size(); ++i)
    levels.push_back(MakeLevel(static_cast<int>(i), descs[i]));

  // Cut scenes of modes 1 and 2, each with its falling body at child 1.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& cut = Object("CutScene" + std::to_string(i), root, false);
    // Created before Body, which puts Body at child 1.
    Object("Camera", &cut);
    Object("Body", &cut).AddComponent<engine::Rigidbody>();
    cutScenes.push_back(&cut);
  }

  // The level controller and its count-down.
  engine::GameObject& managerObject = Object("GameManager", root);
  manager = &managerObject.AddComponent<silverback::GameManager>();
  timer = &managerObject.AddComponent<silverback::Timer>();
  timer->Min = clock;
  manager->jumpbtn = jumpbtn;
  manager->SkyBoxes = {skies[0], skies[1]};
  manager->GorillaMesh = gorillaMesh;
  manager->GorillaMaterial = {skins[0], skins[1]};
  manager->CareerModeLevels = careerLevels;
  manager->activeObjective = activeObjective;
  manager->pauseButton = pauseButton;
  manager->skipAnimationBtn = skipAnimationBtn;
  manager->missionInstructionBox = missionBox;
  manager->CareerM_Text_Instruction = missionText;
  manager->targetTime = 65;
  manager->Player = gorilla;
  manager->killingText = killingText;
  manager->GamePlaySound = music;
  manager->LevelNumber = levelNumber;
  manager->deathSourceSound = &Sound("Death", &managerObject);
  for (engine::GameObject* cut : cutScenes)
    manager->cutScenes.emplace_back(cut);
  manager->CutSceneSkipBtn = cutSceneSkipBtn;
}

void GameplayScene::Start() {
  root->SetActive(true);
  engine.Frame();
}

// Always builds with the ad facade. A test that wants none, or has to touch the scene before its
// first frame, calls the three steps itself.
void GameplayScene::Play(std::int32_t mode, std::int32_t level, std::int32_t unlock,
                         const std::vector<LevelDesc>& descs) {
  SetProgress(mode, level, unlock);
  Build(descs);
  Start();
}

// Writes the controller's health directly, without going through PlayerHealth.
void GameplayScene::KillGorilla() {
  gorillaController->SetCurrentHealth(0);
}

// Reports kills to the manager with no frame in between and leaves the buildings' own health
// alone. A count of zero or less does nothing.
void GameplayScene::KillTargets(int count) {
  for (int i = 0; i < count; ++i)
    manager->EnemyKill();
}

// This and the readers below ask the preferences at each call, so they show what is stored now and
// not what SetProgress wrote.
std::int32_t GameplayScene::Score() {
  return Preferences::Instance(engine.prefs()).Score();
}
std::int32_t GameplayScene::TotalKill() {
  return Preferences::Instance(engine.prefs()).TotalKill();
}
std::int32_t GameplayScene::LevelUnlock() {
  return Preferences::Instance(engine.prefs()).LevelUnlockCareerMode();
}
std::int32_t GameplayScene::LevelCareer() {
  return Preferences::Instance(engine.prefs()).LevelCareerMode();
}
std::int32_t GameplayScene::MediKit() {
  return Preferences::Instance(engine.prefs()).MediKit();
}

// Counts lines equal to the whole text, so a line that merely contains it does not count. Lines()
// is kept in a local so that both iterators come from the same container.
int GameplayScene::CountLogged(const std::string& line) {
  const auto lines = engine.log().Lines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace level_test
