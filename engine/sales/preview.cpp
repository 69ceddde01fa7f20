// The sale preview: a sale command built as post would build it, with no
// payments, and shown instead of sealed. It is the engine's only path that
// builds without sealing, so it lives with the sale it builds rather than in
// the log, which names no area.
#include "engine/base/primitives.h"
#include "engine/log/ledger.h"
#include "engine/sales/sales.h"

namespace qv {

std::string LedgerEngine::previewSale(const Json& command) {
  // Reset on every way out, a refusal included, so a later post is never
  // built as a preview.
  struct Previewing {
    bool& flag;
    explicit Previewing(bool& f) : flag(f) { flag = true; }
    ~Previewing() { flag = false; }
  } previewing(previewing_);
  auto date = command.IsObject() ? textMember(command, "date") : std::nullopt;
  if (!date || !isDay(*date)) throw EngineError("BAD_DATE");
  if (*date <= state_.lockedThrough) throw EngineError("PERIOD_LOCKED");
  Built built;
  Building building{state_, previewing_};
  buildSale(building, command, built);
  return salePreview(built);
}

}  // namespace qv
