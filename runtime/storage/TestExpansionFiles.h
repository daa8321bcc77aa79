#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/storage/ExpansionFiles.h"

namespace rt {

// A scripted expansion-file service for tests. delivered() is what the test set; a download
// sends, on the next between-frames step, "connected", "state changed" (downloading), two
// "progress" events, "state changed" (completed) and "complete", and then counts as
// delivered; with failDownload it sends "connected" and "state changed" (failed) instead.
// When archiveToDeliver names a file, the download copies it in place of each added file, so the
// unpacking after it can run for real.
class TestExpansionFiles : public ExpansionFiles {
 public:
  bool setup(std::string publicKey, std::vector<std::int8_t> salt) override;
  void addFile(ExpansionFile file) override { _files.push_back(std::move(file)); }
  std::vector<ExpansionFile> files() const override { return _files; }
  bool delivered() const override { return _delivered; }
  bool startDownload() override;
  bool downloading() const override { return _hook >= 0; }
  std::string expansionFolder() const override;
  std::string fileName(const ExpansionFile& file) const override;

  ~TestExpansionFiles() override;

  void setDelivered(bool delivered) { _delivered = delivered; }
  void setFailDownload(bool fail) { _failDownload = fail; }
  void setArchiveToDeliver(std::string path) { _archive = std::move(path); }
  void setExpansionFolder(std::string folder) { _folder = std::move(folder); }

  bool isSetUp() const { return _setUp; }
  bool publicKeyGiven() const { return !_publicKey.empty(); }
  int downloadsStarted() const { return _downloads; }

 private:
  void run();

  std::vector<ExpansionFile> _files;
  bool _setUp = false;
  std::string _publicKey;
  bool _delivered = false;
  bool _failDownload = false;
  std::string _archive;
  std::string _folder = "/tmp/test-expansion/";
  int _downloads = 0;
  int _hook = -1;
};

}  // namespace rt
