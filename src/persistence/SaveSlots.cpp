/*
 * Takes snapshots of the stored save into files of their own and puts them back. A snapshot first
 * saves the game, then copies the current slot's stored text under its preferences key into a
 * SlotData and writes that to a file; a load sets the texts in their stores again, commits them
 * and restarts the core. A slot number is an index into saveFileNames, while savegames holds the
 * note and file name of each slot. InitializeWith has to run before a slot is saved or loaded, and
 * RefreshSlotsList picks up the files already in the folder.
 */
#include "src/persistence/SaveSlots.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cxxabi.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <system_error>
#include <thread>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "src/core/Core.h"
#include "src/util/DevLog.h"
#include "src/persistence/SaveGameManager.h"
#include "src/persistence/SerializationUtility.h"
#include "src/persistence/XmlUtility.h"
#include "src/util/DateTime.h"
#include "src/util/Format.h"

extern char** environ;

namespace Quillmere {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotInitialised =
    "SaveSlots are not initialised; nothing was saved or loaded";
constexpr std::string_view kCouldNotReadFile = "Could not read SaveSlot file";
// The search pattern without its first character. What remains must be the extension with its dot,
// since it is compared with path::extension() and cut off the end of new file names.
constexpr std::string_view kExtension = SaveSlots::SearchFormat.substr(1);

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Works on the dynamic type, as BaseSaveController is polymorphic: a PlayerPrefsController gives
// "Quillmere::PlayerPrefsController" after demangling and "PlayerPrefsController" once the scope
// is cut. If demangling fails, the mangled name is used. The demangler allocates its buffer with
// malloc, hence std::free as the deleter.
std::string ClassName(const BaseSaveController& store) {
    const char* mangled = typeid(store).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

// Written beside the target and renamed over it, so a failed write never leaves a slot file cut
// short or empty.
void WriteSlotBytes(const fs::path& file, const Bytes& bytes) {
    fs::path partial = file;
    partial += ".part";
    // Cleared so that an older error is not reported for this file; a stream that fails without
    // setting errno is reported as EIO.
    errno = 0;
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a write that fails this late is still noticed before the
    // rename.
    if (out) out.close();
    if (!out) {
        const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw fs::filesystem_error("Could not write the save slot file", file, error);
    }
    fs::rename(partial, file);
}

}  // namespace

std::string_view FormatEnumName(SaveSlots::SaveDevices device) {
    switch (device) {
        case SaveSlots::SaveDevices::Invalid:
            return "Invalid";
        case SaveSlots::SaveDevices::Preferences:
            return "Preferences";
        case SaveSlots::SaveDevices::SaveGame:
            return "SaveGame";
    }
    return "";
}

void SaveSlots::SlotData::WriteMoreXML(XmlNode& parent) const {
    parent.AppendElement("info").AppendText(note);
}

// Takes the node by reference and moves it past "info" when that element is there. Any other node
// is left for the caller and the note keeps its value, so a file without a note can still be read.
void SaveSlots::SlotData::ReadMoreXML(XmlNode& node) {
    if (!node || node.type() != XmlNodeType::Element || node.name() != "info" ||
        !xml_detail::InEmptyNamespace(node))
        return;
    note = XmlUtility::ReadElementString(node);
    node = node.nextSibling();
}

SaveSlots::SaveDevices SaveSlots::SaveSlotEntries::FindDeviceID(std::string_view find) const {
    for (const SlotData::SaveEntry& entry : entries)
        if (entry.key == find) return entry.device;
    return SaveDevices::Invalid;
}

SaveSlots::SaveSlots() {
    savegames.reserve(10);
}

// Only reports: the stores passed in are not kept. InitializeWith is the call that sets the object
// up.
void SaveSlots::Initialize(const std::vector<BaseSaveController*>&) {
    DevLog::LogError(LOG_CATEGORY,
                     "For production you should enable encryption! refusing to work until you fix "
                     "it");
}

// The order matters, because GetSaveController uses a device's number as an index into this
// vector; the caller's stores get the numbers after the two fixed ones. The pointers are not
// owned, and one points into the manager, so the manager must neither move nor die while this
// object uses it.
void SaveSlots::InitializeWith(std::vector<BaseSaveController*> stores, SaveGameManager& manager) {
    saveControllers.clear();
    saveControllers.push_back(&preferences_);
    saveControllers.push_back(&manager.secure);
    saveControllers.insert(saveControllers.end(), stores.begin(), stores.end());
    manager_ = &manager;
}

std::string SaveSlots::StorageLocation() {
    return engine::Application::persistentDataPath() + "/SaveSlots/";
}

// Finds the first gap and relies on savegames being sorted by slotID: with the IDs 0, 1 and 3,
// position 2 holds 3, so the result is 2.
int SaveSlots::NextOpenSlot() const {
    for (std::size_t i = 0; i < savegames.size(); ++i)
        if (savegames[i].slotID != static_cast<int>(i)) return static_cast<int>(i);
    return SlotCount();
}

// Numbers the slots afresh by sorted file name, so a slot number is good only until the next
// refresh: once the file of slot 1 is gone, the former slot 2 becomes slot 1.
void SaveSlots::RefreshSlotsList() {
    savegames.clear();
    saveFileNames.clear();
    const fs::path folder = StorageLocation();
    std::error_code missing;
    if (!fs::is_directory(folder, missing)) return;

    // The folder's order is arbitrary; names start with the time of the save.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && entry.path().extension() == kExtension)
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        std::optional<SlotData> data = ReadSlotFile(folder / name);
        // An unreadable file takes no number, which keeps slot numbers and indices into
        // saveFileNames the same.
        if (!data) continue;
        savegames.push_back({static_cast<int>(saveFileNames.size()), data->note, name});
        saveFileNames.push_back(name);
    }
    std::sort(
        savegames.begin(), savegames.end(),
        [](const SaveSlotInspector& a, const SaveSlotInspector& b) { return a.slotID < b.slotID; });
}

void SaveSlots::SaveSlot() {
    SaveSlotData(NextOpenSlot(), true);
}

void SaveSlots::SaveSlot(int slot) {
    SaveSlotData(slot, true);
}

bool SaveSlots::SaveSlotData(int slot, bool overwrite) {
    DevLog::Log(LOG_CATEGORY, "Save into Slot {0} overwrite: {1}", slot, overwrite);
    if (!RequireStores()) return false;
    // Resetting the slot pointer without the save that follows would leave the store reading an
    // older slot than its newest one.
    if (!manager_->EnableSaveGame()) {
        DevLog::LogWarning(LOG_CATEGORY, "Saving is disabled; no snapshot was taken");
        return false;
    }
    manager_->secure.ResetToFirstSlot();
    if (!manager_->SaveGame()) {
        DevLog::LogWarning(LOG_CATEGORY, "The game could not be saved; no snapshot was taken");
        return false;
    }

    SlotData data;
    // The devices are listed after the save, since their key is that of the slot current at that
    // moment.
    for (const SlotData::SaveEntry& entry : GetSaveDevices().entries) {
        BaseSaveController* store = GetSaveController(entry.device);
        data.Set(entry.key, store ? store->GetString(entry.key, "") : std::string());
    }
    data.note = MakeNote();
    // A known slot keeps its file name and is replaced in place. An unknown number gets a new
    // file, which HandleSaveSlotData appends: asking for slot 7 with three files recorded makes
    // slot 3.
    const std::optional<std::string> recorded = SlotFileName(slot);
    data.filename = recorded ? *recorded : NewFileName();
    return HandleSaveSlotData(data.filename, data, overwrite);
}

void SaveSlots::LoadSlot(int slot) {
    LoadSlotData(slot, true);
}

bool SaveSlots::LoadSlotData(int slot, bool) {
    if (!RequireStores()) return false;
    const std::optional<std::string> name = SlotFileName(slot);
    std::error_code missing;
    // The list may name a file that is gone, as DeleteSlot leaves its entry in place.
    if (!name || !fs::is_regular_file(fs::path(StorageLocation()) / *name, missing)) {
        DevLog::LogWarning(LOG_CATEGORY, kCouldNotReadFile);
        return false;
    }
    std::optional<SlotData> data = ReadSlotFile(fs::path(StorageLocation()) / *name);
    if (!data) {
        DevLog::LogWarning(LOG_CATEGORY,
                           "Could not load SaveSlot data from file, null after deserialization");
        return false;
    }
    data->filename = *name;
    return ApplySnapshot(data);
}

bool SaveSlots::LoadFileFromAsset(const std::filesystem::path& file) {
    if (!RequireStores()) return false;
    std::optional<SlotData> data;
    try {
        data =
            SerializationUtility::DeserializeFromFile<SlotData>(file, UseCompression, Encryption);
    } catch (const fs::filesystem_error&) {
        DevLog::LogWarning(LOG_CATEGORY, kCouldNotReadFile);
        return false;
    }
    return ApplySnapshot(data);
}

bool SaveSlots::LoadState(const Bytes& bytes) {
    if (!RequireStores()) return false;
    return ApplySnapshot(SerializationUtility::DeserializeFromByteArray<SlotData>(
        bytes, std::nullopt, UseCompression, Encryption));
}

// Removes the file but leaves both lists alone, so the other slots keep their numbers until
// RefreshSlotsList runs. Until then the number counts as used, and saving into it writes the same
// file name again.
void SaveSlots::DeleteSlot(int slot) {
    const std::optional<std::string> name = SlotFileName(slot);
    if (!name) return;
    const fs::path file = fs::path(StorageLocation()) / *name;
    if (fs::exists(file)) fs::remove(file);
}

// Reads the whole snapshot and writes it back with another note, leaving the saved texts as they
// were. It needs no stores, so it does not depend on InitializeWith; an unchanged note writes
// nothing.
void SaveSlots::ReplaceNoteInfo(int slot, std::string_view text) {
    const std::optional<std::string> name = SlotFileName(slot);
    if (!name) return;
    const fs::path file = fs::path(StorageLocation()) / *name;
    if (!fs::exists(file)) return;
    std::optional<SlotData> data = ReadSlotFile(file);
    if (!data) {
        DevLog::LogWarning(LOG_CATEGORY,
                           "Could not load SaveSlot data from file, null after deserialization");
        return;
    }
    if (data->note == text) return;
    data->note = std::string(text);
    data->filename = *name;
    HandleSaveSlotData(*name, *data, true);
}

bool SaveSlots::ShareSlotData(int slot) const {
    const std::optional<std::string> name = SlotFileName(slot);
    std::error_code missing;
    return name && fs::exists(fs::path(StorageLocation()) / *name, missing);
}

void SaveSlots::OpenStorageLocation() const {
    const std::string folder = StorageLocation();
    // The folder may not exist before the first snapshot is written.
    fs::create_directories(folder);
    std::string program = "xdg-open";
    std::string argument = folder;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        DevLog::LogError(LOG_CATEGORY, "Could not open the storage location: {0}",
                         std::generic_category().message(error));
        return;
    }
    // The browser may stay in the foreground of the launcher; the frame must not wait for it.
    std::thread([pid] {
        // Waiting collects the exit status, so the finished child does not remain as a zombie. The
        // pid is captured by value because the thread outlives this call.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

BaseSaveController* SaveSlots::GetSaveController(SaveDevices device) const {
    const int index = static_cast<int>(device);
    if (index < 0 || index >= static_cast<int>(saveControllers.size())) return nullptr;
    return saveControllers[static_cast<std::size_t>(index)];
}

// Lists the preferences as the device even though the key belongs to the manager's store: a
// snapshot holds the slot's text just as it is stored, not the values inside it. The list is empty
// before InitializeWith.
SaveSlots::SaveSlotEntries SaveSlots::GetSaveDevices() const {
    SaveSlotEntries devices;
    if (manager_) devices.entries.push_back({SaveDevices::Preferences, manager_->PreferenceKey()});
    return devices;
}

bool SaveSlots::RequireStores() const {
    if (IsInitialized()) return true;
    DevLog::LogWarning(LOG_CATEGORY, kNotInitialised);
    return false;
}

std::optional<std::string> SaveSlots::SlotFileName(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(saveFileNames.size())) return std::nullopt;
    return saveFileNames[static_cast<std::size_t>(slot)];
}

std::string SaveSlots::NewFileName() const {
    const std::string time = DateTime::Now().ToString("yyMMddHHmmss");
    // saveSlotFormat has to end with kExtension, because the stem is made by cutting that many
    // characters off the result.
    const std::string name = Format(saveSlotFormat, time, engine::Application::version());
    // Names only have a second's resolution: a second snapshot within it gets a number rather than
    // replacing the first.
    const std::string stem = name.substr(0, name.size() - kExtension.size());
    const fs::path folder = StorageLocation();
    std::string candidate = name;
    // Recorded names count as taken even if their file was deleted, or the new snapshot would fall
    // into that old slot. If the plain name is taken, the stem is tried with _2, then _3, and so
    // on.
    for (int n = 2;; ++n) {
        std::error_code missing;
        const bool taken =
            fs::exists(folder / candidate, missing) ||
            std::find(saveFileNames.begin(), saveFileNames.end(), candidate) != saveFileNames.end();
        if (!taken) return candidate;
        candidate = stem + "_" + std::to_string(n) + std::string(kExtension);
    }
}

std::string SaveSlots::MakeNote() const {
    // The user's text is appended outside Format, so braces in it are not read as placeholders.
    return Format("v{0}\n", engine::Application::version()) +
           (textToNote.empty() ? std::string("Update this using SetNote") : textToNote) + "\n";
}

// Maps the key of a numbered slot to that of the first one, which is where a load writes,
// whichever slot the snapshot came from. If the first key is "save", then "save_2" becomes "save",
// while "save_", "save_2b" and "saved_2" come back unchanged.
std::string SaveSlots::FirstSlotKey(const std::string& key) const {
    const std::string& first = manager_->secure.preferenceKey;
    if (key == first) return first;
    const std::string_view view = key;
    if (view.size() > first.size() + 1 && view.starts_with(first) && view[first.size()] == '_' &&
        AllDigits(view.substr(first.size() + 1)))
        return first;
    return key;
}

std::optional<SaveSlots::SlotData> SaveSlots::ReadSlotFile(const std::filesystem::path& file) {
    try {
        return SerializationUtility::DeserializeFromFile<SlotData>(file, UseCompression,
                                                                   Encryption);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool SaveSlots::HandleSaveSlotData(const std::string& filename, const SlotData& data,
                                   bool overwrite) {
    const fs::path folder = StorageLocation();
    const fs::path file = folder / filename;
    if (fs::exists(file) && !overwrite) return false;

    // Serialised before the disk is touched, so an empty result leaves an existing file as it was.
    // The lists change only after the write, so an exception from it leaves them unchanged too.
    const Bytes bytes =
        SerializationUtility::SerializeToByteArray(data, UseCompression, Encryption);
    if (bytes.empty()) return false;
    fs::create_directories(folder);
    WriteSlotBytes(file, bytes);

    auto recorded = std::find(saveFileNames.begin(), saveFileNames.end(), filename);
    if (recorded == saveFileNames.end())
        recorded = saveFileNames.insert(saveFileNames.end(), filename);
    const int slot = static_cast<int>(recorded - saveFileNames.begin());

    // An overwritten slot keeps one entry; a second one would make the next open slot name a
    // slot in use.
    const auto listed =
        std::find_if(savegames.begin(), savegames.end(),
                     [slot](const SaveSlotInspector& s) { return s.slotID == slot; });
    if (listed != savegames.end()) {
        listed->saveInfo = data.note;
        listed->filename = filename;
    } else {
        savegames.push_back({slot, data.note, filename});
    }
    // NextOpenSlot needs this order to find gaps.
    std::sort(
        savegames.begin(), savegames.end(),
        [](const SaveSlotInspector& a, const SaveSlotInspector& b) { return a.slotID < b.slotID; });
    return true;
}

// Dirty marks of the running game are dropped before the snapshot's texts are set, so those texts
// are what the following commit is about.
bool SaveSlots::ApplySnapshot(const std::optional<SlotData>& data) {
    for (BaseSaveController* store : saveControllers)
        if (store) store->ClearDirtyState();
    return HandleLoadedData(data);
}

bool SaveSlots::HandleLoadedData(const std::optional<SlotData>& data) {
    if (!data) {
        DevLog::LogWarning(LOG_CATEGORY, "Could not load SaveSlot data, null");
        return false;
    }
    // The handlers still hold the old game; a save from here on could write it over the restored
    // text.
    manager_->SetEnableSaveGame(false);
    // Reset before the devices are listed, so that their key is the first slot's, the one
    // FirstSlotKey maps to.
    manager_->secure.ResetToFirstSlot();
    const SaveSlotEntries devices = GetSaveDevices();

    std::vector<BaseSaveController*> written;
    for (const auto& [key, text] : *data) {
        const std::string target = FirstSlotKey(key);
        const SaveDevices device = devices.FindDeviceID(target);
        BaseSaveController* store = GetSaveController(device);
        // A key that no device lists is skipped, and the remaining ones are still applied.
        if (!store) {
            DevLog::LogWarning(LOG_CATEGORY,
                               Format("Could not find SaveDevice {0} for {1}", device, key));
            continue;
        }
        store->SetString(target, text);
        DevLog::Log(LOG_CATEGORY, "On {0} Set {1}, to {2}", ClassName(*store), target, text);
        // Each store is noted once, however many keys it got, and committed after all texts are
        // set.
        if (std::find(written.begin(), written.end(), store) == written.end())
            written.push_back(store);
    }
    for (BaseSaveController* store : written)
        store->Save(false);

    // Saving is off during the restart and stays off until it is switched on again, as
    // CreateOrLoadSaveData does at its end.
    manager_->SetEnableSaveGame(false);
    engine::Debug::Log("Loading done");
    // Comes after the commits, since the reload on restart takes the handlers' data from the
    // store.
    Core::Restart();
    return true;
}

}  // namespace Quillmere
