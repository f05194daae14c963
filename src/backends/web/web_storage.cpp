#include "backends/web/web_storage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

struct ReadyCall {
  std::function<void()> ready;
};

}  // namespace

extern "C" {
// Called by the page once IndexedDB has been read into the folders (or refused).
EMSCRIPTEN_KEEPALIVE void vx_storage_ready(void* call) {
  const std::unique_ptr<ReadyCall> owned(static_cast<ReadyCall*>(call));
  owned->ready();
}
}

namespace {

// The state lives in Module.vxStorage: the flush running or waiting, the count of flushes done,
// the browser's first refusal.
// clang-format off
EM_JS(void, vx_storage_mount, (const char* foldersText, void* call), {
  const storage = {running: false, again: false, done: 0, problem: "", unread: false};
  Module.vxStorage = storage;
  const describe = (error) => (error && error.message ? error.message : String(error));
  const refused = (what, error) => {
    if (storage.problem) return;
    storage.problem = "the browser refused to " + what + " its storage (" + describe(error) + ")";
    console.warn("vexlorn: " + storage.problem);
  };
  storage.flush = () => {
    // A flush makes IndexedDB hold what the folders hold: after a failed read that would delete
    // the player's files there.
    if (storage.unread) return;
    if (storage.running) {
      storage.again = true;
      return;
    }
    storage.running = true;
    FS.syncfs(false, (error) => {
      // The file system's own errors come from files that changed while the flush ran (a file
      // replaced, a temporary removed): the flush that follows writes them. IndexedDB's errors
      // are refusals (no quota left, storage switched off).
      if (error instanceof FS.ErrnoError) storage.again = true;
      else if (error) refused("write", error);
      storage.running = false;
      storage.done++;
      if (storage.again) {
        storage.again = false;
        storage.flush();
      }
      storage.reloadWhenIdle();
    });
  };
  storage.reloadWhenIdle = () => {
    if (storage.reload && !storage.running && !storage.again) location.reload();
  };
  for (const folder of UTF8ToString(foldersText).split("\n")) {
    let path = "";
    for (const part of folder.split("/").filter((p) => p)) {
      path += "/" + part;
      try { FS.mkdir(path); } catch (e) {}
    }
    FS.mount(IDBFS, {}, folder);
  }
  storage.running = true;
  FS.syncfs(true, (error) => {
    if (error) {
      storage.unread = true;
      refused("read", error);
    }
    storage.running = false;
    _vx_storage_ready(call);
    if (storage.again) {
      storage.again = false;
      storage.flush();
    }
  });
});
// clang-format on

// clang-format off
EM_JS(void, vx_storage_flush, (), { Module.vxStorage.flush(); });

EM_JS(void, vx_storage_reload_when_flushed, (), {
  Module.vxStorage.reload = true;
  Module.vxStorage.reloadWhenIdle();
});

EM_JS(char*, vx_storage_problem, (), {
  return Module.vxStorage && Module.vxStorage.problem ? vxNewUTF8(Module.vxStorage.problem) : 0;
});
// clang-format on

// clang-format off
EM_JS(int, vx_storage_flushes_done, (), { return Module.vxStorage ? Module.vxStorage.done : 0; });

EM_JS(int, vx_storage_flush_pending, (), {
  return Module.vxStorage && (Module.vxStorage.running || Module.vxStorage.again) ? 1 : 0;
});
// clang-format on

}  // namespace

namespace vx {

WebStorage::WebStorage(std::vector<std::string> folders, std::function<void()> ready) {
  std::string text;
  for (const std::string& folder : folders) text += (text.empty() ? "" : "\n") + folder;
  vx_storage_mount(text.c_str(), new ReadyCall{std::move(ready)});
}

void WebStorage::Flush() { vx_storage_flush(); }

std::optional<std::string> WebStorage::Problem() const {
  const std::unique_ptr<char, decltype(&std::free)> text(vx_storage_problem(), &std::free);
  if (!text) return std::nullopt;
  return std::string(text.get());
}

int WebStorage::FlushesDone() const { return vx_storage_flushes_done(); }

bool WebStorage::FlushPending() const { return vx_storage_flush_pending() != 0; }

void WebStorage::ReloadPageWhenFlushed() { vx_storage_reload_when_flushed(); }

bool FlushedStorage::Flushed(bool changed) {
  if (changed) storage_.Flush();
  return changed;
}

bool FlushedStorage::WriteAtomic(const std::string& name, std::span<const std::uint8_t> bytes) {
  return Flushed(disk_.WriteAtomic(name, bytes));
}

bool FlushedStorage::Append(const std::string& name, std::span<const std::uint8_t> bytes) {
  return Flushed(disk_.Append(name, bytes));
}

bool FlushedStorage::Remove(const std::string& name) { return Flushed(disk_.Remove(name)); }

bool FlushedStorage::Rename(const std::string& from, const std::string& to) { return Flushed(disk_.Rename(from, to)); }

}  // namespace vx
