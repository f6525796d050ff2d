// SaveLoadManager: creation, the structure register, save files and their rotation, and the load transition.
#include "persistence/save_load_manager.h"

#include <unistd.h>

#include <cstdio>

#include "buildings/building.h"
#include "buildings/structure_id.h"
#include "buildings/structure_id_translator.h"
#include "colour/color_baker.h"
#include "feedback/camera_controller.h"
#include "feedback/coin_manager.h"
#include "feedback/input_manager.h"
#include "game/local_game_manager.h"
#include "game/tutorial_manager.h"
#include "islands/island_manager.h"
#include "persistence/game_files.h"
#include "persistence/save_file_writer.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/content/registry.h"
#include "platform/core/local_date_time.h"
#include "platform/storage/storage.h"
#include "ui/ui_canvas_manager.h"

namespace fs = std::filesystem;
using Mode = SaveGame::ELoadMode;

namespace {

constexpr const char* kDefaultSaveName = "TheSaveV02";
constexpr const char* kDefaultBackupExtension = "_Backup";
constexpr const char* kDefaultArchiveName = "Archi";

bool BExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

pel::Result<SaveGame> DecodeSaveFile(const fs::path& p) {
  pel::Result<std::vector<uint8_t>> bytes = pel::Storage::ReadFile(p);
  if (!bytes) return pel::Result<SaveGame>::Fail(bytes.error());
  pel::Result<SaveGame> r = DecodeSaveGame(*bytes);
  if (!r) return pel::Result<SaveGame>::Fail(p.string() + ": " + r.error());
  return r;
}

/// A file that could not be read keeps its bytes under a new name, so nothing of the player's is lost.
void MoveAside(const fs::path& p) {
  if (!BExists(p)) return;
  fs::path aside = p;
  aside += SaveLoadManager::DAMAGED_SUFFIX;
  std::error_code ec;
  fs::rename(p, aside, ec);
  if (ec) pel::Log::Warning("[persistence] cannot move " + p.string() + " aside: " + ec.message());
}

/// The backup takes the autosave's place as one rename of a second name for the same file, so the
/// autosave itself stays complete at every moment (a crash right after leaves two equal files).
bool BackUpByLink(const fs::path& autosave, const fs::path& backup) {
  fs::path tmp = backup;
  tmp += ".pelvorin-" + std::to_string(::getpid()) + ".tmp";
  ::unlink(tmp.c_str());
  if (::link(autosave.c_str(), tmp.c_str()) != 0) return false;
  if (std::rename(tmp.c_str(), backup.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

/// The backup becomes the autosave as it was (nothing when there is no autosave yet).
void RotateBackup(const fs::path& autosave, const fs::path& backup, std::vector<std::string>& warnings) {
  std::error_code ec;
  if (!BExists(autosave)) {
    fs::remove(backup, ec);
    return;
  }
  if (BackUpByLink(autosave, backup)) return;
  // No second names on this storage: delete the backup, then move the autosave there.
  fs::remove(backup, ec);
  fs::rename(autosave, backup, ec);
  if (ec) warnings.push_back("[persistence] cannot keep the backup " + backup.string() + ": " + ec.message());
}

void WriteOrWarn(const fs::path& file, const std::vector<uint8_t>& bytes, std::vector<std::string>& warnings) {
  const pel::Status written = pel::Storage::WriteFileAtomic(file, bytes);
  if (!written) warnings.push_back("[persistence] the save was not written: " + written.error());
}

}  // namespace

// ---------------------------------------------------------------- creation

void SaveLoadManager::Awake() {
  singleton = this;
  StructureIDTranslator::singleton = structIDTranslator.get();
  liStructIDRegister.clear();
  liGoStructIDRegister.clear();
}

void SaveLoadManager::Start() {
  colorBaker = ColorBaker::singleton;
  // Tool scenes make their islands themselves.
  if (!bLoadOnStart) return;
  LoadGameIfExistsOtherwiseNewGame();
  SkipToMidOfTransitionAnimation();
  if (LocalGameManager* gm = LocalGameManager::singleton.get()) gm->SetGameState(LocalGameManager::EGameState::PreGame);
}

void SaveLoadManager::Update() {
  ReportSaveWarnings();
  const InputManager* input = InputManager::Singleton();
  if (input && input->inputDataCurrent.bUndo) Undo();
}

void SaveLoadManager::OnDestroy() {
  // What was handed to the writer reaches the disk before the scene (or the game) ends.
  WaitForSaves();
  if (singleton.unchecked() != this) return;
  // A transition cut off with its scene must not block every later load.
  bInLoadTransition = false;
}

// ---------------------------------------------------------------- files

std::string SaveLoadManager::StrAutosaveName() {
  const SaveLoadManager* slm = singleton.get();
  return slm ? slm->strSaveGameName : std::string(kDefaultSaveName);
}

std::string SaveLoadManager::StrBackupName() {
  const SaveLoadManager* slm = singleton.get();
  return slm ? slm->strSaveGameName + slm->strBackupExtension
             : std::string(kDefaultSaveName) + kDefaultBackupExtension;
}

fs::path SaveLoadManager::StrSaveFileNameToFullPath(const std::string& _strName, bool _bArchive) {
  const fs::path data = pel::Storage::DataFolder();
  if (!_bArchive) return data / (_strName + FILE_EXTENSION);
  const fs::path folder = data / ARCHIVE_FOLDER;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) pel::Log::Warning("[persistence] cannot create the archive folder " + folder.string() + ": " + ec.message());
  return folder / (_strName + ARCHIVE_EXTENSION);
}

std::string SaveLoadManager::StrGetCurrentTimeStamp() { return pel::LocalDateTime::Now().Format("yyyyMMddHHmmssfff"); }

void SaveLoadManager::Save(const std::string& _strFileName, bool _bArchive) {
  PopulateCurrentRecord();
  WriteSaveFile(_strFileName, _bArchive);
}

void SaveLoadManager::PopulateCurrentRecord() {
  // The file counts the coins still flying to the score; the live score does not yet.
  LocalGameManager* gm = LocalGameManager::singleton.get();
  const CoinManager* coins = CoinManager::singleton.get();
  const int inFlight = coins ? coins->iCoinsInTransitionBalance : 0;
  if (gm) gm->iScore += inFlight;
  saveGameCurrent.PopulateFile();
  if (gm) gm->iScore -= inFlight;
}

void SaveLoadManager::WriteSaveFile(const std::string& _strFileName, bool _bArchive) {
  const fs::path path = StrSaveFileNameToFullPath(_strFileName, _bArchive);
  SaveFileWriter::Enqueue([path, record = saveGameCurrent](std::vector<std::string>& warnings) {
    WriteOrWarn(path, EncodeSaveGame(record), warnings);
  });
}

void SaveLoadManager::WaitForSaves() {
  SaveFileWriter::WaitUntilIdle();
  ReportSaveWarnings();
}

void SaveLoadManager::ReportSaveWarnings() {
  for (const std::string& w : SaveFileWriter::TakeWarnings()) pel::Log::Warning(w);
}

bool SaveLoadManager::ReadSaveFile(const std::string& _strFileName) {
  WaitForSaves();
  const fs::path autosave = StrSaveFileNameToFullPath(_strFileName, false);
  const SaveLoadManager* slm = singleton.get();
  const fs::path backup =
      StrSaveFileNameToFullPath(_strFileName + (slm ? slm->strBackupExtension : kDefaultBackupExtension), false);
  bool autosaveFailed = false;
  if (BExists(autosave)) {
    pel::Result<SaveGame> r = DecodeSaveFile(autosave);
    if (r) {
      saveGameCurrent = std::move(r).value();
      return true;
    }
    pel::Log::Warning("[persistence] " + r.error());
    saveGameCurrent = SaveGame();
    autosaveFailed = true;
  }
  if (!BExists(backup)) {
    if (!autosaveFailed) return true;
    MoveAside(autosave);
    pel::Log::Warning("[persistence] " + autosave.string() + " could not be read and there is no backup; it is kept as " +
                      autosave.string() + DAMAGED_SUFFIX + " and a new game begins");
    return false;
  }
  pel::Result<SaveGame> r = DecodeSaveFile(backup);
  if (r) {
    saveGameCurrent = std::move(r).value();
    if (autosaveFailed) {
      // Left in place, the damaged autosave would become the backup at the next save and push the
      // good one out: a copy is kept aside, then the backup takes its place in one rename (a crash
      // in between leaves both as they were).
      fs::path aside = autosave;
      aside += DAMAGED_SUFFIX;
      std::error_code ec;
      fs::remove(aside, ec);
      if (::link(autosave.c_str(), aside.c_str()) != 0 && !fs::copy_file(autosave, aside, ec))
        pel::Log::Warning("[persistence] cannot keep " + autosave.string() + " aside: " + ec.message());
      fs::rename(backup, autosave, ec);
      if (ec) pel::Log::Warning("[persistence] cannot put the backup " + backup.string() + " in the autosave's place: " + ec.message());
    }
    return true;
  }
  pel::Log::Warning("[persistence] " + r.error());
  saveGameCurrent = SaveGame();
  // Starting from a fresh record would build the island from an all-zero random state: start anew
  // instead, and keep both files for the player.
  MoveAside(autosave);
  MoveAside(backup);
  pel::Log::Warning("[persistence] neither " + autosave.string() + " nor " + backup.string() +
                    " could be read; both are kept with \"" + DAMAGED_SUFFIX + "\" added and a new game begins");
  return false;
}

void SaveLoadManager::PerformAutosave() {
  const fs::path backup = StrSaveFileNameToFullPath(StrBackupName(), false);
  const fs::path autosave = StrSaveFileNameToFullPath(StrAutosaveName(), false);
  PopulateCurrentRecord();
  // Only the gathering and a copy of the record happen in this frame; the encoding, the rotation,
  // the write and its flushes follow on the writer, in order behind every earlier save.
  SaveFileWriter::Enqueue([autosave, backup, record = saveGameCurrent](std::vector<std::string>& warnings) {
    const std::vector<uint8_t> bytes = EncodeSaveGame(record);
    RotateBackup(autosave, backup, warnings);
    WriteOrWarn(autosave, bytes, warnings);
  });
}

void SaveLoadManager::ArchiveIsland() {
  // The archive record carries the viewing flag while it is written.
  LocalGameManager* gm = LocalGameManager::singleton.get();
  if (gm) gm->bViewingArchivedIsland = true;
  const SaveLoadManager* slm = singleton.get();
  Save((slm ? slm->strArchiveIslandName : std::string(kDefaultArchiveName)) + "_" + StrGetCurrentTimeStamp(), true);
  if (gm) gm->bViewingArchivedIsland = false;
}

void SaveLoadManager::DeleteAutosave() {
  // Queued like a save, so an autosave still on its way cannot bring the file back afterwards.
  SaveFileWriter::Enqueue([autosave = StrSaveFileNameToFullPath(StrAutosaveName(), false)](std::vector<std::string>& warnings) {
    std::error_code ec;
    fs::remove(autosave, ec);
    if (ec) warnings.push_back("[persistence] cannot delete " + autosave.string() + ": " + ec.message());
  });
}

// ---------------------------------------------------------------- placeables

int SaveLoadManager::IGetIslandPlaceableID(const pel::GameObject* _goPrefab) const {
  for (size_t i = 0; i < liGoIslandPlaceableIDs.size(); ++i)
    if (liGoIslandPlaceableIDs[i].get() == _goPrefab) return static_cast<int>(i);
  return -1;
}

pel::GameObject* SaveLoadManager::GoGetIslandPlaceable(int _iID) const {
  if (_iID < 0 || _iID >= static_cast<int>(liGoIslandPlaceableIDs.size())) return nullptr;
  return liGoIslandPlaceableIDs[_iID].get();
}

void SaveLoadManager::SaveIslandObjectToCurrentSaveFile(const pel::GameObject* _goPrefab,
                                                        const pel::Transform* _transObject) {
  if (!_transObject) return;
  const int id = IGetIslandPlaceableID(_goPrefab);
  if (id < 0)
    pel::Log::Error("[persistence] " + (_goPrefab ? _goPrefab->name : std::string("an asset")) +
                    ": not in the placeable template list; a rebuilt island will lack it");
  saveGameCurrent.liIPlaceableIds.push_back(id);
  saveGameCurrent.liSeriTransOfPlaceables.emplace_back(*_transObject, 0);
}

// ---------------------------------------------------------------- loading

void SaveLoadManager::Load(SaveGame::ELoadMode _eLoadMode, int _iIsland, std::string _strFileName) {
  if (bInLoadTransition) return;
  SaveLoadManager* slm = singleton.get();
  if (!slm) return;
  slm->StartRoutine(slm->LoadTransition(_eLoadMode, _iIsland, std::move(_strFileName)));
}

void SaveLoadManager::LoadGameIfExistsOtherwiseNewGame() {
  WaitForSaves();
  LocalGameManager* gm = LocalGameManager::singleton.get();
  const fs::path autosave = StrSaveFileNameToFullPath(strSaveGameName, false);
  if (BExists(autosave)) {
    const fs::path backup = StrSaveFileNameToFullPath(strSaveGameName + strBackupExtension, false);
    // The reading itself happens behind the transition; here only whether either file can be read.
    if (DecodeSaveFile(autosave) || (BExists(backup) && DecodeSaveFile(backup))) {
      Load(Mode::Normal, 0, strSaveGameName);
      return;
    }
    ReadSaveFile(strSaveGameName);  // says why, and moves both aside
  }
  if (gm) gm->NewGame();
}

void SaveLoadManager::SkipToMidOfTransitionAnimation() {
  if (pel::Animator* animator = animatorCamera.get()) animator->SetTrigger("SkipToMid");
  if (pel::ParticleSystem* particles = particleSystemPrewarm.get()) {
    particles->Simulate(5.0f);
    particles->Play();
  }
}

bool SaveLoadManager::BAnimatorInState(const char* _strState) const {
  // Without an animation there is nothing to wait for.
  const pel::Animator* animator = animatorCamera.get();
  if (!animator || !animator->enabled() || !animator->controller || animator->layerCount() == 0) return true;
  return animator->GetCurrentAnimatorStateInfo(0).IsName(_strState);
}

pel::Routine SaveLoadManager::LoadTransition(SaveGame::ELoadMode _eLoadMode, int _iIsland, std::string _strFileName) {
  // 1. Start.
  bInLoadTransition = true;
  if (LocalGameManager* gm = LocalGameManager::singleton.get()) gm->StopAllRoutines();
  eTransitionStateCurrent = EtransitionState::TransitionStart;
  eventOnTransitionStart.Invoke();
  if (pel::Animator* animator = animatorCamera.get()) {
    animator->SetBool("StartCamTransition", true);
    animator->SetBool("EndCamTransition", false);
  }
  if (pel::GameObject* logo = goPelvorinLogo.get()) logo->SetActive(_eLoadMode != Mode::NextIsland);

  // 2. Behind the clouds: the record.
  while (!BAnimatorInState("IslandTransitionMid")) co_await pel::Wait::Frame();
  eTransitionStateCurrent = EtransitionState::TransitionMid;
  if (_eLoadMode == Mode::Normal && !ReadSaveFile(_strFileName)) {
    // Nothing readable was left (the files changed since start-up looked): a new game instead.
    _eLoadMode = Mode::NewGame;
    _iIsland = 0;
  }
  if (_eLoadMode != Mode::Normal) {
    saveGameCurrent = SaveGame();
    saveGameCurrent.randomStateIslandCreation = pel::Random::GetState();
    saveGameCurrent.iDebugLinearIndexIslandGenerator = _iIsland;
  }
  co_await pel::Wait::Frame();
  StartRoutine(saveGameCurrent.ApplyFile(_eLoadMode));

  // 3.
  while (!saveGameCurrent.BApplyFileDone()) co_await pel::Wait::Frame();

  // 4.
  if (CameraController* cam = CameraController::singleton.get()) cam->SetToDefaultPos();
  co_await pel::Wait::Frame();
  co_await pel::Wait::Frame();

  // 5. A new run or island is kept at once.
  if (_eLoadMode != Mode::Normal) {
    PerformAutosave();
    co_await pel::Wait::Frame();
  }

  // 6.
  if (ColorBaker* baker = colorBaker ? colorBaker.get() : ColorBaker::singleton.get()) {
    baker->ClearCache();
    baker->BakeEntireScene();
  }
  co_await pel::Wait::Frame();
  for (;;) {
    const ColorBaker* baker = colorBaker ? colorBaker.get() : ColorBaker::singleton.get();
    if (!baker || !baker->bBakingInProcess) break;
    co_await pel::Wait::Frame();
  }

  // 7. Out of the clouds.
  eventOnTransitionMidEnd.Invoke();
  eTransitionStateCurrent = EtransitionState::TransitionEnd;
  if (pel::Animator* animator = animatorCamera.get()) {
    animator->SetBool("StartCamTransition", false);
    animator->SetBool("EndCamTransition", true);
  }

  // 8.
  while (!BAnimatorInState("Idle")) co_await pel::Wait::Frame();
  eTransitionStateCurrent = EtransitionState::NotInTransition;
  TutorialManager::AfterLoad();
  eventOnTransitionEnd.Invoke();
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  if (gm && gm->GameState() != LocalGameManager::EGameState::InGame)
    if (UiCanvasManager* ui = UiCanvasManager::singleton.get()) {
      if (_eLoadMode == Mode::NewGame) ui->ToMenuNoCurrent();
      if (_eLoadMode == Mode::Normal) ui->ToMenuWithCurrent();
    }
  bInLoadTransition = false;
  co_await pel::Wait::Frame();
}

// ---------------------------------------------------------------- registration

PEL_RESET_HOOK(save_load_manager) {
  SaveLoadManager::WaitForSaves();
  SaveLoadManager::bInLoadTransition = false;
  SaveLoadManager::liStructIDRegister.clear();
  SaveLoadManager::liGoStructIDRegister.clear();
  SaveLoadManager::saveGameCurrent = SaveGame();
}

PEL_REGISTER_ENUM(SaveLoadManager::EtransitionState) {
  PEL_VALUE(NotInTransition);
  PEL_VALUE(TransitionStart);
  PEL_VALUE(TransitionMid);
  PEL_VALUE(TransitionEnd);
}
PEL_REGISTER_COMPONENT(SaveLoadManager) {
  PEL_FIELD(animatorCamera);
  PEL_FIELD(goPelvorinLogo);
  PEL_FIELD(structIDTranslator);
  PEL_FIELD(particleSystemPrewarm);
  PEL_FIELD(bLoadOnStart);
  PEL_FIELD(liGoIslandPlaceableIDs);
  PEL_FIELD(eventOnTransitionStart);
  PEL_FIELD(eventOnTransitionMidEnd);
  PEL_FIELD(eventOnTransitionEnd);
  PEL_FIELD(strSaveGameName);
  PEL_FIELD(strArchiveIslandName);
  PEL_FIELD(strBackupExtension);
  PEL_METHOD(Undo);
  PEL_METHOD(ClearStoredUndoData);
  PEL_METHOD(DeleteLastRemovedOverlapObjectsForGood);
  PEL_METHOD(SkipToMidOfTransitionAnimation);
  PEL_METHOD(LoadGameIfExistsOtherwiseNewGame);
}
