// Fuzzes the save file: the bytes as PlayerData.json, restored into a headless city exactly as
// the game scene does at start (read, check, set aside or draw, first frames of countdowns).
#include <cstddef>
#include <cstdint>

#include "city/save_file.h"
#include "engine/platform/files.h"
#include "fuzz/headless_city.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& dir = fuzz::EmptyScratchDir();
  engine::WriteFileAtomically(dir / game::kSaveFileName,
                              std::string(reinterpret_cast<const char*>(data), size));
  fuzz::RunCity(dir, fuzz::RealContent(), 3);
  return 0;
}
