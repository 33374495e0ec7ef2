// The exports of the building blocks in one floating-point build: every
// process and subprogram of the pipeline units, delay wrappers, carry
// chains, constant comparators and slice wrappers, each under the name the
// build's description gives it (exports.h). One line per process binds a
// shared body to its unit's layout.
#include "fp_cores/blocks/code.h"
#include "fp_cores/blocks/pipeline_variants.h"
#include "ip_packages/fp_runtime.h"

namespace C = ::velta::fp::code;
using ::velta::fp::Chain;
using ::velta::fp::Comparator;
using ::velta::fp::Drive;
using ::velta::fp::SliceWrapper;

// The variant table writes each q operation as a lowercase token (fast, setback0, aggregate), and
// the pipeline macros paste it onto VELTA_DRIVE_ to pick the Drive value used as a template
// argument. For example, LATENCY0(264, ..., 8, fast, ...) turns VELTA_DRIVE_##op into
// VELTA_DRIVE_fast, which becomes Drive::Fast in pipe_pass<8, Drive::Fast>. A new operation token
// in pipeline_variants.h needs a matching define here. Without one, the pasted name is an
// undeclared identifier and the build fails at that row.
#define VELTA_DRIVE_fast ::velta::fp::Drive::Fast
// The table's setback0 rows are selectors 276 and 279, with widths 23 and 64, both latency 0 in
// the Conversion region. Their pass process is instantiated with Drive::SetBack0.
#define VELTA_DRIVE_setback0 ::velta::fp::Drive::SetBack0
// Every aggregate row in the table has width 1: selectors 266 and 255 at latency 0, and the
// registered selectors 473 and 292. Their q is driven through Drive::Aggregate, both in pipe_pass
// and in pipe_copy_out.
#define VELTA_DRIVE_aggregate ::velta::fp::Drive::Aggregate

// ---- Pipeline-register units ----------------------------------------------------------------

#define VELTA_PIPE_SELECTOR(sel, w)                                                                         \
    VELTA_SUBPROGRAM(void*, pipe_##sel, selector)(void* image, void*, uint8_t* frame) {                     \
        return C::pipe_selector<w>(static_cast<uint8_t*>(image), frame, layout::literals::pipe_##sel##_const_a, \
                                   layout::literals::pipe_##sel##_const_b);                                 \
    }

// Builds one latency-0 unit from a table row: a single process, pass, and the unit's selector
// subprogram. The expansion uses only the selector, the width and the q operation from the row.
// Each body aliases U to layout::units::pipe_<sel>, so d, q and the pass buffer resolve to that
// unit's own layout. For example, row 258 (width 4, fast) gives process pipe_258 pass, calling
// pipe_pass<4, Drive::Fast>(record, d, q, buffer). It also gives pipe_258 selector, which calls
// pipe_selector<4> with the literals pipe_258_const_a and pipe_258_const_b.
#define VELTA_PIPE_LATENCY0(sel, hash, w, op, region, p)                                       \
    VELTA_PROCESS(pipe_##sel, pass) {                                                          \
        namespace U = layout::units::pipe_##sel;                                               \
        C::pipe_pass<w, VELTA_DRIVE_##op>(record, U::slot::d, U::slot::q, U::buffer::pass::q); \
    }                                                                                          \
    VELTA_PIPE_SELECTOR(sel, w)

// Defines one process that copies one port slot into another. The label is pasted twice: once as
// the process name and once as the sub-namespace of U::buffer, so layout must have
// buffer::<label>::<to> for every label used. The from and to tokens name slots directly. In
// copy_s3, s3 is copied into s9, and the result is written through U::buffer::copy_s3::s9.
// pipe_copy_port takes no width argument, so the same body serves units of any width.
#define VELTA_PIPE_COPY_PORT(sel, label, from, to)                                                          \
    VELTA_PROCESS(pipe_##sel, label) {                                                                      \
        namespace U = layout::units::pipe_##sel;                                                            \
        C::pipe_copy_port(record, U::slot::from, U::slot::to, U::buffer::label::to);                        \
    }

// Builds one registered unit with seven processes, matching the seven process numbers the table
// row lists after fill and string. The first four are port copies: ce to ce_copy, s3 to s9, s4 to
// s10 and s5 to s11. Then load, copy_stage and copy_out form the data path. load captures d into
// stage_reg, using clk and the copied enable ce_copy rather than ce itself. copy_stage moves
// stage_reg to stage. copy_out drives q from stage with the row's drive. Only load, copy_stage and
// copy_out take the width. The unit also gets three subprograms: selector, fill and flag_string.
// flag_string returns the true literal only when the frame's flag equals exactly 1. Any other
// value, such as 0 or 2, yields the false literal, whereas the slice wrappers' text functions
// treat any nonzero flag as true. For example, row 465 (width 8, fast) gives pipe_load<8>,
// pipe_copy_stage<8> and pipe_copy_out<8, Drive::Fast> on unit pipe_465.
#define VELTA_PIPE_REGISTERED(sel, hash, w, op, region, fill_n, string_n, p1, p2, p3, p4, p5, p6, p7)             \
    VELTA_PIPE_COPY_PORT(sel, copy_ce, ce, ce_copy)                                                        \
    VELTA_PIPE_COPY_PORT(sel, copy_s3, s3, s9)                                                             \
    VELTA_PIPE_COPY_PORT(sel, copy_s4, s4, s10)                                                            \
    VELTA_PIPE_COPY_PORT(sel, copy_s5, s5, s11)                                                            \
    VELTA_PROCESS(pipe_##sel, load) {                                                                      \
        namespace U = layout::units::pipe_##sel;                                                           \
        C::pipe_load<w>(record, U::slot::clk, U::slot::ce_copy, U::slot::d, U::slot::stage_reg,            \
                        U::buffer::load::stage_reg);                                                       \
    }                                                                                                      \
    VELTA_PROCESS(pipe_##sel, copy_stage) {                                                                \
        namespace U = layout::units::pipe_##sel;                                                           \
        C::pipe_copy_stage<w>(record, U::slot::stage_reg, U::slot::stage, U::buffer::copy_stage::stage);   \
    }                                                                                                      \
    VELTA_PROCESS(pipe_##sel, copy_out) {                                                                  \
        namespace U = layout::units::pipe_##sel;                                                           \
        C::pipe_copy_out<w, VELTA_DRIVE_##op>(record, U::slot::stage, U::slot::q, U::buffer::copy_out::q); \
    }                                                                                                      \
    VELTA_PIPE_SELECTOR(sel, w)                                                                            \
    VELTA_SUBPROGRAM(void*, pipe_##sel, fill)(void*, void*, uint8_t* frame) { return C::pipe_fill<w>(frame); } \
    VELTA_SUBPROGRAM(void*, pipe_##sel, flag_string)(void* image, void*, uint8_t* frame) {                 \
        auto* f = reinterpret_cast<C::FlagStringFrame*>(frame);                                            \
        return f->flag == 1                                                                                \
                   ? C::text_result(static_cast<uint8_t*>(image), f->result_range,                         \
                                    layout::literals::pipe_##sel##_flag_true,                              \
                                    layout::literal_size::pipe_##sel##_flag_true)                          \
                   : C::text_result(static_cast<uint8_t*>(image), f->result_range,                         \
                                    layout::literals::pipe_##sel##_flag_false,                             \
                                    layout::literal_size::pipe_##sel##_flag_false);                        \
    }

// Expands the whole variant table at once: each LATENCY0 row through the latency-0 macro above,
// and each REGISTERED row through the registered one. The table has 29 latency-0 rows and 5
// registered rows (297, 465, 473, 485, 292), giving the 34 units. That comes to 29 + 5 × 7 = 64
// processes and 29 + 5 × 3 = 44 subprograms. Each unit's names are pasted from its selector, so a
// row repeated in the table would expand to the same process and subprogram names twice. Rows must
// stay in the two-macro form, because the table takes exactly these two macro parameters.
VELTA_PIPE_VARIANTS(VELTA_PIPE_LATENCY0, VELTA_PIPE_REGISTERED)

// ---- Delay wrappers ---------------------------------------------------------------------------

#define VELTA_DELAY_WRAPPER(number, hash, child) VELTA_LENGTH_FUNCTION(delay_##number)
VELTA_DELAY_WRAPPERS(VELTA_DELAY_WRAPPER)

// ---- Carry chains -------------------------------------------------------------------------------

#define VELTA_CHAIN(u, member)                                                                               \
    VELTA_PROCESS(u, copy_carry_in) {                                                                        \
        namespace U = layout::units::u;                                                                      \
        constexpr auto& S = ::velta::fp::chain_spec(Chain::member);                                          \
        C::chain_carry_in<S.stages>(record, U::slot::carry_in, U::slot::carry, U::buffer::copy_carry_in::carry); \
    }                                                                                                        \
    VELTA_PROCESS(u, copy_result) {                                                                          \
        namespace U = layout::units::u;                                                                      \
        constexpr auto& S = ::velta::fp::chain_spec(Chain::member);                                          \
        C::assign<S.result_drive>(record, U::slot::result, U::buffer::copy_result::result,                   \
                                  C::value(record, S.copy_form ? U::slot::stage_out : U::slot::cell_out),    \
                                  S.stages);                                                                 \
    }                                                                                                        \
    VELTA_PROCESS(u, copy_top) {                                                                             \
        namespace U = layout::units::u;                                                                      \
        constexpr auto& S = ::velta::fp::chain_spec(Chain::member);                                          \
        C::assign<S.top_drive>(record, U::slot::top, U::buffer::copy_top::top,                               \
                               C::value(record, S.copy_form ? U::slot::stage_out : U::slot::cell_out), 1);   \
    }

#define VELTA_CHAIN_BIT(u, member, i)                                                                      \
    VELTA_PROCESS(u, copy_bit##i) {                                                                        \
        namespace U = layout::units::u;                                                                    \
        constexpr auto& S = ::velta::fp::chain_spec(Chain::member);                                        \
        C::chain_bit<S.stages, i>(record, U::slot::carry, U::slot::stage_out, U::buffer::copy_bit##i::stage_out); \
    }

#define VELTA_BITS_1(M, u, m) M(u, m, 0)
#define VELTA_BITS_4(M, u, m) VELTA_BITS_1(M, u, m) M(u, m, 1) M(u, m, 2) M(u, m, 3)
#define VELTA_BITS_7(M, u, m) VELTA_BITS_4(M, u, m) M(u, m, 4) M(u, m, 5) M(u, m, 6)
#define VELTA_BITS_8(M, u, m) VELTA_BITS_7(M, u, m) M(u, m, 7)
#define VELTA_BITS_9(M, u, m) VELTA_BITS_8(M, u, m) M(u, m, 8)

VELTA_CHAIN(chain_conversion4, Conversion4)
VELTA_BITS_4(VELTA_CHAIN_BIT, chain_conversion4, Conversion4)
VELTA_LENGTH_FUNCTION(chain_conversion4)
VELTA_CHAIN(chain_addsub7, AddSub7)
VELTA_BITS_7(VELTA_CHAIN_BIT, chain_addsub7, AddSub7)
VELTA_LENGTH_FUNCTION(chain_addsub7)
VELTA_CHAIN(chain_addsub1, AddSub1)
VELTA_BITS_1(VELTA_CHAIN_BIT, chain_addsub1, AddSub1)
VELTA_CHAIN(chain_control4, Control4)
VELTA_CHAIN(chain_control9, Control9)
VELTA_BITS_9(VELTA_CHAIN_BIT, chain_control9, Control9)
VELTA_LENGTH_FUNCTION(chain_control9)
VELTA_CHAIN(chain_compare16, Compare16)
VELTA_CHAIN(chain_lane8, Lane8)
VELTA_BITS_8(VELTA_CHAIN_BIT, chain_lane8, Lane8)
VELTA_LENGTH_FUNCTION(chain_lane8)
VELTA_CHAIN(chain_lane4, Lane4)
VELTA_BITS_4(VELTA_CHAIN_BIT, chain_lane4, Lane4)

// ---- Chunked constant comparators ------------------------------------------------------------

#define VELTA_COMPARATOR(u, member)                                                                      \
    VELTA_PROCESS(u, sign_extend) {                                                                      \
        namespace U = layout::units::u;                                                                  \
        constexpr auto& S = ::velta::fp::comparator_spec(Comparator::member);                            \
        C::comparator_extend<S.width, S.extended, S.extend_drive>(image, record, U::slot::x_in, U::slot::x_ext, \
                                                                  U::buffer::sign_extend::x_ext);         \
    }                                                                                                    \
    VELTA_SUBPROGRAM(int32_t, u, chunk_width)(void*, void*, uint8_t* frame) {                            \
        const int32_t n = reinterpret_cast<C::LengthFrame*>(frame)->n;                                   \
        return n > 0 ? n : 6;                                                                            \
    }

#define VELTA_COMPARATOR_CHUNK(u, member, n)                                                            \
    VELTA_PROCESS(u, chunk##n) {                                                                        \
        namespace U = layout::units::u;                                                                 \
        constexpr auto& S = ::velta::fp::comparator_spec(Comparator::member);                           \
        C::comparator_chunk<S.extended, S.chunk, S.chunks, n, &FP_RUNTIME_NOR>(                         \
            image, record, U::slot::x_ext, U::field::k##n, U::slot::chunk_eq, U::buffer::chunk##n::chunk_eq); \
    }

VELTA_COMPARATOR(cmp_conversion, Conversion)
VELTA_BITS_4(VELTA_COMPARATOR_CHUNK, cmp_conversion, Conversion)
VELTA_COMPARATOR(cmp_addsub_align, AddSubAlign)
VELTA_BITS_7(VELTA_COMPARATOR_CHUNK, cmp_addsub_align, AddSubAlign)
VELTA_COMPARATOR(cmp_control, Control)
VELTA_BITS_4(VELTA_COMPARATOR_CHUNK, cmp_control, Control)
VELTA_COMPARATOR(cmp_lane, Lane)
VELTA_BITS_4(VELTA_COMPARATOR_CHUNK, cmp_lane, Lane)

// ---- Slice wrappers ---------------------------------------------------------------------------------

#define VELTA_SLICE_TEXT(u, what)                                                                          \
    VELTA_SUBPROGRAM(void*, u, get_##what)(void* image, void*, uint8_t* frame) {                           \
        auto* f = reinterpret_cast<C::FlagTextFrame*>(frame);                                              \
        return f->flag ? C::text_result(static_cast<uint8_t*>(image), f->result_range,                     \
                                        layout::literals::u##_##what##_true,                               \
                                        layout::literal_size::u##_##what##_true)                           \
                       : C::text_result(static_cast<uint8_t*>(image), f->result_range,                     \
                                        layout::literals::u##_##what##_false,                              \
                                        layout::literal_size::u##_##what##_false);                         \
    }

#define VELTA_SLICE_WIDEN(u, member, k, width_field)                                                       \
    VELTA_PROCESS(u, widen##k) {                                                                           \
        namespace U = layout::units::u;                                                                    \
        constexpr auto& S = ::velta::fp::slice_wrapper_spec(SliceWrapper::member);                         \
        constexpr uint32_t kTarget[] = {30, 18, 48, 25};                                                   \
        C::slice_widen<S.width_field, kTarget[k - 1], &VELTA_SUBPROGRAM_NAME(u, extend)>(                  \
            image, record, U::slot::opnd##k, U::slot::opnd##k##_w, U::buffer::widen##k::opnd##k##_w);       \
    }

// A clock-enable or reset tie: its source while its stage is in use, else '0'.
#define VELTA_SLICE_TIE(u, kind, n, table, source)                                                         \
    VELTA_PROCESS(u, tie_##kind##n) {                                                                      \
        namespace U = layout::units::u;                                                                    \
        constexpr auto& ties = ::velta::fp::table;                                                         \
        constexpr const ::velta::fp::Tie* t = [] {                                                         \
            for (const auto& x : ties)                                                                     \
                if (x.index == n - 1) return &x;                                                           \
            return &ties[0];                                                                               \
        }();                                                                                               \
        C::assign1(record, U::slot::kind##_##n, U::buffer::tie_##kind##n::kind##_##n,                      \
                   C::tie_in_use(*t) ? static_cast<uint8_t>(source) : static_cast<uint8_t>(::velta::SL_0));                                          \
    }

#define VELTA_SLICE_CE_TIE(u, n) VELTA_SLICE_TIE(u, ce, n, kClockEnableTies, C::bit(record, U::slot::ce))
#define VELTA_SLICE_RST_TIE(u, n) VELTA_SLICE_TIE(u, rst, n, kResetTies, C::bit(record, U::slot::sclr))

#define VELTA_SLICE_WRAPPER(u, member)                                                                     \
    VELTA_SUBPROGRAM(void*, u, extend)(void* image, void* record, uint8_t* frame);                         \
    VELTA_PROCESS(u, control) {                                                                            \
        namespace U = layout::units::u;                                                                    \
        C::assign1(record, U::slot::ctl_ab, U::buffer::control::ctl_ab,                                    \
                   C::and_(image, C::bit(record, U::slot::ctl_a), C::not_(image, C::bit(record, U::slot::ctl_b)))); \
    }                                                                                                      \
    VELTA_SLICE_WIDEN(u, member, 1, a)                                                                     \
    VELTA_SLICE_WIDEN(u, member, 2, b)                                                                     \
    VELTA_SLICE_WIDEN(u, member, 3, c)                                                                     \
    VELTA_SLICE_WIDEN(u, member, 4, d)                                                                     \
    VELTA_SLICE_CE_TIE(u, 1) VELTA_SLICE_CE_TIE(u, 2) VELTA_SLICE_CE_TIE(u, 3) VELTA_SLICE_CE_TIE(u, 4)    \
    VELTA_SLICE_CE_TIE(u, 5) VELTA_SLICE_CE_TIE(u, 6) VELTA_SLICE_CE_TIE(u, 7) VELTA_SLICE_CE_TIE(u, 8)    \
    VELTA_SLICE_CE_TIE(u, 9) VELTA_SLICE_CE_TIE(u, 10) VELTA_SLICE_CE_TIE(u, 11) VELTA_SLICE_CE_TIE(u, 12) \
    VELTA_SLICE_CE_TIE(u, 13)                                                                              \
    VELTA_SLICE_RST_TIE(u, 1)                                                                              \
    VELTA_SLICE_TIE(u, rst, 2, kResetTies,                                                                 \
                    C::or_(image, C::bit(record, U::slot::sclr),                                           \
                           C::and_(image, C::bit(record, U::slot::ctl_b), C::bit(record, U::slot::ce_10)))) \
    VELTA_SLICE_RST_TIE(u, 3) VELTA_SLICE_RST_TIE(u, 4) VELTA_SLICE_RST_TIE(u, 5) VELTA_SLICE_RST_TIE(u, 6) \
    VELTA_SLICE_RST_TIE(u, 7) VELTA_SLICE_RST_TIE(u, 8) VELTA_SLICE_RST_TIE(u, 9) VELTA_SLICE_RST_TIE(u, 10) \
    VELTA_PROCESS(u, copy_result) {                                                                        \
        namespace U = layout::units::u;                                                                    \
        constexpr auto& S = ::velta::fp::slice_wrapper_spec(SliceWrapper::member);                         \
        C::assign<Drive::Fast>(record, U::slot::result, U::buffer::copy_result::result,                    \
                               C::value(record, U::slot::mac_out) + (48 - S.result), S.result);            \
    }                                                                                                      \
    VELTA_SUBPROGRAM(int32_t, u, choose)(void*, void*, uint8_t* frame) {                                   \
        auto* f = reinterpret_cast<C::ChooseFrame*>(frame);                                                \
        return f->a >= 0 ? f->a : f->b;                                                                    \
    }                                                                                                      \
    VELTA_SLICE_TEXT(u, cascade)                                                                           \
    VELTA_SLICE_TEXT(u, use_pattern_detect)                                                                \
    VELTA_SLICE_TEXT(u, sel_mask)                                                                          \
    VELTA_SLICE_TEXT(u, use_mult)                                                                          \
    VELTA_SUBPROGRAM(void*, u, extend)(void* image, void*, uint8_t* frame) {                               \
        return C::slice_extend(static_cast<uint8_t*>(image), frame);                                       \
    }

VELTA_SLICE_WRAPPER(slice_wrapper_addsub1, AddSubFirst)
VELTA_SLICE_WRAPPER(slice_wrapper_addsub2, AddSubSecond)
VELTA_SLICE_WRAPPER(slice_wrapper_lane3, LaneLow)
VELTA_SLICE_WRAPPER(slice_wrapper_lane4, LaneHigh)
VELTA_SLICE_WRAPPER(slice_wrapper_lane5, LaneAdder)
