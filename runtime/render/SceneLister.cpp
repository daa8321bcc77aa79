/*
 * Turns a walk over the display tree into a flat list of leaf items, and optionally of object
 * nodes, so two frames can be compared without drawing either. The base walk keeps the current
 * matrix, clip and clip key, and record() copies them into each item. enter() and leave() bracket
 * a subtree, and a stack of open nodes ties the two together.
 */
#include "runtime/render/SceneLister.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/render/Covers.h"
#include "runtime/render/SceneKeys.h"

namespace rt {

using scene_keys::axisAligned;
using scene_keys::mix;

SceneLister::SceneLister(std::vector<Item>& out, const Matrix& worldToDevice,
                         const Matrix& rootToDevice, std::vector<Node>* nodes)
    : SceneWalk(worldToDevice, rootToDevice), _out(&out), _nodes(nodes) {}

void SceneLister::record(const Leaf& leaf) {
  const Rectangle extent = extentOf(leaf.local);
  Item item;
  item.extent = extent;
  item.vector = leaf.vector;
  item.serial = leaf.object.serial();
  item.content = leaf.content;
  item.clip = _clipKey;
  item.device = _device;
  item.alpha = leaf.alpha;
  item.bounds = extent.intersection(_clip);
  // Opaque cover is claimed only where it is certain: a see-through leaf, a mask or a rotation
  // leaves both rectangles empty.
  if (!leaf.opaqueLocal.isEmpty() && leaf.alpha >= 1.0 && _maskDepth == 0 && axisAligned(_device)) {
    const Rectangle covered = _device.transformRect(leaf.opaqueLocal);
    item.opaqueExtent = covered.innerPixels();
    item.opaque = Covers::through(covered, _clip, _clipExact);
  }
  _out->push_back(item);
}

bool SceneLister::enter(const DisplayObject& object, const Matrix& own, double parentAlpha,
                        double alpha) {
  if (!_nodes || _maskDepth != 0) return false;
  const uint32_t node = uint32_t(_nodes->size());
  Node n;
  n.serial = object.serial();
  n.object = &object;
  n.parent = _device;
  n.parentAlpha = parentAlpha;
  n.device = own.then(_device);
  n.alpha = alpha;
  n.clip = _clip;
  n.clipExact = _clipExact;
  n.itemBegin = uint32_t(_out->size());
  _nodes->push_back(n);
  // An index, not a pointer: later push_backs may move the nodes.
  _openNodes.push_back(node);
  return false;
}

void SceneLister::leave() {
  if (!_nodes || _maskDepth != 0) return;
  Node& n = (*_nodes)[_openNodes.back()];
  // For a sprite with its own drawing and one shape child, listed first, the sprite gets items 0
  // to 2 and nodeEnd 2, the child items 1 to 2.
  n.itemEnd = uint32_t(_out->size());
  n.nodeEnd = uint32_t(_nodes->size());
  _openNodes.pop_back();
}

void SceneLister::clippedWithin() {
  if (!_nodes) return;
  // What shows of it and around it depends on where it stands.
  for (uint32_t open : _openNodes) (*_nodes)[open].rigid = false;
}

void SceneLister::masked(const DisplayObject& object, const DisplayObject& mask, double alpha,
                         const Rectangle& pixels) {
  // What shows depends on the mask's drawing as much as on the content's: the mask's leaves
  // are listed apart and go into the key of the clip the content is seen through.
  std::vector<Item> coverage;
  std::vector<Item>* outer = _out;
  const State state = save();
  _out = &coverage;
  maskCoverage(mask, object);
  restore(state);
  _out = outer;
  uint64_t key = _clipKey;
  // Order counts in the key, so restacking the mask's leaves changes it too.
  for (const auto& c : coverage)
    key = mix(mix(mix(mix(key, c.serial), c.content), c.device), c.clip);
  const State outside = save();
  _clip = _clip.intersection(pixels);
  _clipKey = key;
  // The clip is now just a box around the mask, so the raised depth stops record() from claiming
  // opaque cover and enter() from adding nodes.
  ++_maskDepth;
  drawContent(object, alpha);
  --_maskDepth;
  restore(outside);
}

}  // namespace rt
