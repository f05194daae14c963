// The browser's persistent storage: folders of emscripten's file system kept in IndexedDB
// (IDBFS). Mount reads what IndexedDB holds into them before the game starts; each change a
// program makes through a FlushedStorage is written back at once (FS.syncfs), one flush at a time,
// a flush asked for meanwhile following the running one. When the browser refuses its storage
// (private mode, no quota left), the files live in memory for this visit and Problem() says why.
// Relies on emscripten's IDBFS (-lidbfs.js) and EM_JS; one per page.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/files.h"

namespace vx {

class WebStorage {
 public:
  // Mounts IDBFS at each folder (absolute paths, created when missing) and reads IndexedDB into
  // them; ready runs once, from a later event, when they can be used (also when the browser
  // refused: then they start empty and Problem() says why).
  WebStorage(std::vector<std::string> folders, std::function<void()> ready);
  WebStorage(const WebStorage&) = delete;
  WebStorage& operator=(const WebStorage&) = delete;

  // Starts writing every change of the folders to IndexedDB.
  void Flush();
  // Why the storage keeps nothing beyond this visit, once the browser said no to a read or a
  // write; nullopt while it works.
  std::optional<std::string> Problem() const;
  // Flushes finished so far, and whether one is running or waiting (for the page's tests).
  int FlushesDone() const;
  bool FlushPending() const;
  // Loads the page again once every change is in IndexedDB: a program's restart in the browser.
  void ReloadPageWhenFlushed();
};

// A folder of the file system through DiskStorage (atomic replace and all), flushed to IndexedDB
// after every change.
class FlushedStorage final : public FileStorage {
 public:
  FlushedStorage(const std::string& folder, WebStorage& storage) : disk_(folder), storage_(storage) {}

  std::string DataDirectory() const override { return disk_.DataDirectory(); }
  bool Exists(const std::string& name) const override { return disk_.Exists(name); }
  bool WriteAtomic(const std::string& name, std::span<const std::uint8_t> bytes) override;
  bool Append(const std::string& name, std::span<const std::uint8_t> bytes) override;
  bool Remove(const std::string& name) override;
  bool Rename(const std::string& from, const std::string& to) override;
  std::string LastError() const override { return disk_.LastError(); }

 private:
  std::optional<std::vector<std::uint8_t>> ReadUpTo(const std::string& name, std::size_t maxBytes) const override {
    return disk_.Read(name, maxBytes);
  }
  // Flushes after a change that happened, and hands on the change's result.
  bool Flushed(bool changed);

  DiskStorage disk_;
  WebStorage& storage_;
};

}  // namespace vx
