#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/storage/ExpansionFiles.h"

namespace rt {

// The expansion-file service of a desktop, which has no store to download from: a download
// copies each file from a local source folder (the build's expansion archive) into the
// expansion folder, one piece per between-frames step, so that the progress is real. A file is
// copied under a temporary name and renamed when whole, so "delivered" never sees half a file.
//
// Source name of a file: sourceName when set (one file only), else fileName(file).
class DesktopExpansionFiles : public ExpansionFiles {
 public:
  struct Settings {
    std::string sourceFolder;
    std::string sourceName;       // optional: the archive's name in the source folder
    std::string expansionFolder;  // empty: "expansion" in the storage folder
    std::string packageName = "com.kestrum.zorpandnibbet";
    std::int64_t stepBytes = 4 << 20;  // copied per between-frames step
  };

  explicit DesktopExpansionFiles(Settings settings);
  ~DesktopExpansionFiles() override;

  bool setup(std::string publicKey, std::vector<std::int8_t> salt) override;
  void addFile(ExpansionFile file) override;
  std::vector<ExpansionFile> files() const override { return _files; }
  bool delivered() const override;
  bool startDownload() override;
  bool downloading() const override { return _hook >= 0; }
  std::string expansionFolder() const override;
  std::string fileName(const ExpansionFile& file) const override;

 private:
  void step();
  void fail(const std::string& reason);
  void finishCopy();
  void sendState(ExpansionEvent::State state, std::string reason = {});
  std::string sourcePath(const ExpansionFile& file) const;
  bool isDelivered(const ExpansionFile& file) const;

  Settings _settings;
  bool _setUp = false;
  std::string _publicKey;
  std::vector<std::int8_t> _salt;
  std::vector<ExpansionFile> _files;

  // The download in progress.
  int _hook = -1;
  bool _started = false;
  std::vector<ExpansionFile> _pending;
  std::FILE* _in = nullptr;
  std::FILE* _out = nullptr;
  std::string _partPath;
  std::int64_t _fileDone = 0;
  std::int64_t _done = 0;
  std::int64_t _total = 0;
  double _startMs = 0;
};

}  // namespace rt
