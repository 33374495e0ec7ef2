// The processes of the floating-point builds' root and stream stage: the
// shared bodies of top/root.h and top/stream_stage.h, with the build's
// harness (four 32-bit fields in fkern_a, three in fkern_b and fkern_c) and
// the std_logic operators called as the compiled std_logic_1164 functions.
// The descriptions (top/fkern_top_description.cpp) give the numbers.
#include "exports.h"
#include "frame/fkern_variant.h"
#include "frame/named_exports.h"
#include "layout.h"
#include "top/controller/controller.h"
#include "top/root.h"
#include "top/stream_stage.h"

using namespace velta;

#define VELTA_FKERN_FIELDS VELTA_FKERN_PICK(4, 3, 3)

namespace {

namespace R = layout::units::root;

#if VELTA_FKERN_FIELDS == 4
constexpr top::RootOffsets<4> kRoot = VELTA_ROOT_OFFSETS_4(R, 32, 32, 32, 32);
#else
constexpr top::RootOffsets<3> kRoot = VELTA_ROOT_OFFSETS_3(R, 32, 32, 32);
#endif

constexpr top::StreamStageOffsets kStage = VELTA_STREAM_STAGE_OFFSETS(layout::units::stream_stage, kRoot.bus_width());
using StageLogic = fkern::ctl::CalledLogic<layout::packages::ieee_std_logic_1164>;

}  // namespace

// ---- Root --------------------------------------------------------------------------------

VELTA_PROCESS(root, pack) { top::root_pack(image, record, kRoot); }
VELTA_PROCESS(root, split_0) { top::root_split(record, kRoot, 0); }
VELTA_PROCESS(root, split_1) { top::root_split(record, kRoot, 1); }
VELTA_PROCESS(root, split_2) { top::root_split(record, kRoot, 2); }
#if VELTA_FKERN_FIELDS == 4
VELTA_PROCESS(root, split_3) { top::root_split(record, kRoot, 3); }
#endif

// ---- Stream stage ---------------------------------------------------------------------------

VELTA_PROCESS(stream_stage, flag_register) { top::stream_flag_register(record, kStage); }
VELTA_PROCESS(stream_stage, copy_data) { top::stream_copy_data(record, kStage); }
VELTA_PROCESS(stream_stage, make_s13) { top::stream_s13<StageLogic>(image, record, kStage); }
VELTA_PROCESS(stream_stage, make_flag_next) { top::stream_flag_next<StageLogic>(image, record, kStage); }
VELTA_PROCESS(stream_stage, copy_s10) { top::stream_copy_s10(record, kStage); }
VELTA_PROCESS(stream_stage, copy_s9) { top::stream_copy_s9(record, kStage); }
