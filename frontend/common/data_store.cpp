#include "common/data_store.h"

#include <algorithm>
#include <memory>

#include "common/engine_layout.h"  // the layout checks are compiled here

namespace tolv::front {

namespace {

// The store is large (two point tables of 102400 records); it lives on the
// heap for the whole run instead of in the executable's static image.
std::unique_ptr<Module1>& store_holder() {
  static std::unique_ptr<Module1> holder = std::make_unique<Module1>();
  return holder;
}

double& spare_param() {
  static double spare = 0;
  spare = 0;
  return spare;
}

}  // namespace

double& ParamVector::operator()(int slot, int plane) {
  if (slot < 0 || slot >= kParamSlots || plane < 0 || plane > 2) {
    qCritical("parameter slot %d plane %d outside the vector", slot, plane);
    return spare_param();
  }
  return items[static_cast<std::size_t>(plane * kParamSlots + slot)];
}

double ParamVector::operator()(int slot, int plane) const {
  if (slot < 0 || slot >= kParamSlots || plane < 0 || plane > 2) return 0;
  return items[static_cast<std::size_t>(plane * kParamSlots + slot)];
}

Module1& the_store() { return *store_holder(); }

void reset_store() { store_holder() = std::make_unique<Module1>(); }

int32_t first_record(const Module1& m, int set) {
  int32_t o = 0;
  for (int s = 1; s < set && s <= kMaxSets; ++s) o += m.PointsInSet(s);
  return o;
}

void record_read_set(Module1& m, int set, int32_t first) {
  const int32_t count = m.NumPoints - first;
  m.PointsInSet(set) = count;
  // A file without points gives a set without points (range 1..0) whose XI
  // bounds are 0, not values of a neighbouring set.
  m.XiLow(set) = count > 0 ? m.AllPoints(first + 1).Xi : 0.0;
  m.XiHigh(set) = count > 0 ? m.AllPoints(m.NumPoints).Xi : 0.0;
  m.RangeFirst(set) = 1;
  m.RangeLast(set) = count;
  m.DataSetActive(set) = -1;
}

QByteArray engine_bytes(const QString& name) { return name.trimmed().toLocal8Bit(); }

bool fits_name_field(const QString& name) { return engine_bytes(name).size() <= kNameLength; }

bool keeps_its_ends(const QString& name) { return name == name.trimmed(); }

bool store_engine_file_name(Module1& m, const QString& name) {
  m.EngineFileName.chars.fill(' ');
  const QByteArray bytes = engine_bytes(name);
  if (bytes.size() > kNameLength) return false;
  std::copy(bytes.begin(), bytes.end(), m.EngineFileName.chars.begin());
  return true;
}

QString fixed_text(const QString& s, int n) { return s.left(n).leftJustified(n, u' '); }

}  // namespace tolv::front
