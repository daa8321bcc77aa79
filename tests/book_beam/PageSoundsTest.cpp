// Every sound that a frame script of the room, beam, street and gallery pages asks for is a sound
// of its group in the shipped configuration, but for the two the pages ask for on purpose
// without one.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/EmbeddedConfig.h"
#include "params/FPSParams.h"
#include "runtime/base/Log.h"
#include "runtime/formats/XmlDocument.h"
#include "tests/support/BookGlobals.h"
#include "tools/lib/scene/SceneCompiler.h"
#include "tools/lib/scene/SceneSource.h"
#include "utils/DeviceDetectUtils.h"
#include "vobjects/ConfigVO.h"

namespace beam_test {
namespace {

TEST(PageSoundsTest, EveryRequestedSoundIsConfiguredInItsGroup) {
  test_support::BookGlobals globals;
  rt::XmlDocument doc = rt::XmlDocument::parse(EmbeddedConfig::xml());
  ConfigVO config;
  {
    rt::ScopedLogCapture quiet;
    ASSERT_TRUE(doc.ok() && config.init(doc.root()));
  }
  FPSParams::min = FPSParams::max = -1;
  // The music button's silent first state, and the hold clips' beam sound, which the default
  // group does not hold, so that only the hum of page 13 is heard.
  const std::set<std::string> silent = {"music/cisza", "default/05_promien_drumela_3"};
  std::set<std::string> missing;
  size_t checked = 0;
  for (const char* file : {"page_12.scene", "page_13.scene", "page_21.scene", "page_22.scene"}) {
    auto source = assets::readSceneFile(std::string(BOOK_SOURCE_DIR) + "/scenes/" + file);
    const rt::PackageDefinition package = assets::compileScenes({source});
    for (const auto& symbol : package.symbols) {
      for (const auto& [frame, ops] : symbol.timeline.scripts) {
        for (const auto& op : ops) {
          std::vector<std::string> names;
          if (op.kind == rt::ScriptOp::Kind::Sound || op.kind == rt::ScriptOp::Kind::Halt) {
            names = {op.name};
          } else if (op.kind == rt::ScriptOp::Kind::Sounds) {
            names = op.list;
          }
          for (const auto& name : names) {
            ++checked;
            const std::string ref = op.group + "/" + name;
            if (!config.getSoundVO(op.group, name) && !silent.count(ref)) {
              missing.insert(symbol.name + ": " + ref);
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(missing, std::set<std::string>{});
  EXPECT_GT(checked, 200u);

  // The sounds that run until a prop halts them repeat until then.
  for (const auto& [group, name] : {std::pair{"m12", "m12_music_loop_02"},
                                    {"m13", "m13_ufo_loop"},
                                    {"m21", "m21_radio_music_loop"}}) {
    auto vo = config.getSoundVO(group, name);
    ASSERT_TRUE(vo) << name;
    EXPECT_GT(vo->params.loops, 0) << name;
  }
}

}  // namespace
}  // namespace beam_test
