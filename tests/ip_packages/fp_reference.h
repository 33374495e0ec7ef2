// An independent reference for the sizing and latency functions of the
// floating-point configuration package, written from their rules: datapath
// sizing, conversion and multiplier latencies, reciprocal, multiply,
// logarithm, exponential, fused multiply-add, accumulator, register-enable
// mask. It computes with plain integers and doubles; the leaves it builds on
// are the family facts of the test families (written down here from the
// basic-IP package's documented tree) and the multiplier generator's latency
// M, which it takes from the library's own export (its tests are the
// multiplier generator's).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ip_packages/fp_datapath_records.h"

namespace velta::ip::test::ref {

using fp_config::AdderStage;
using fp_config::ExpConstants;
using fp_config::IterationTable;
using fp_config::MultiplierConfig;
using fp_config::Normaliser;
using fp_config::Segments;
using fp_config::Shifter;

// ---- Leaves --------------------------------------------------------------------------

// A device family of the tests and what the basic-IP package says of it.
struct Family {
    const char* name;
    int generation;     // 0, 1 or 2
    bool second_group;  // generation 2
    bool six_names;     // one of the six names' lines
};

// One family of each kind: generation 1, generation 2 (two lines), none.
const std::vector<Family>& families();
const Family& family(const char* name);

int bits(int32_t n);
bool single(int32_t w, int32_t fw);
bool dbl(int32_t w, int32_t fw);

// The multiplier generator's latency, by the library's export.
int32_t M(const Family& fam, int32_t wx, int32_t tx, int32_t wy, int32_t ty, int32_t construction, int32_t option);

// ---- Datapath sizing ---------------------------------------------------------------------

int32_t shift_bits(int32_t a, int32_t b, int32_t c, bool sel);
int32_t levels(int32_t d, int32_t v, int32_t m);  // (max(bits(v - 1), m) + d - 1) / d
int32_t two_distance(int32_t x, int32_t y);
Normaliser normaliser(int32_t n, int32_t c);
// Shifter fields; the stage map is not the reference's.
Shifter shifter(int32_t a, int32_t b, int32_t c, int32_t d);
int32_t float_to_fixed(int32_t f1, int32_t w2);
int32_t fixed_to_float(int32_t n, int32_t mode);  // 0 for other modes
int32_t float_to_float(int32_t w1, int32_t f1, int32_t w2, int32_t f2);
int32_t multiplier_kind(const Family& fam, int32_t u, int32_t wa, int32_t wb, int32_t wp);
int32_t P(const Family& fam, int32_t u, int32_t wa, int32_t wb, int32_t wp);  // the multiplier latency

// ---- Adder stages ------------------------------------------------------------------------

// The package's adder-stage record (fma: the fused multiply-add's, width
// class from 2 and its delay rule), from the initial record `initial`.
AdderStage adder_stage(int32_t p1, int32_t p2, int32_t p3, const Family& fam, int32_t u, int32_t w, int32_t fw,
                       const AdderStage& initial, bool fma = false);
int32_t adder_delay(const AdderStage& r, int32_t fw);
int32_t fma_delay(const AdderStage& r);
int32_t A(int32_t l, int32_t x);  // the adder latency of the logarithm's family of operators

// ---- Reciprocal ----------------------------------------------------------------------------

int32_t recip_k(int32_t w, int32_t fw, int32_t op);  // 0 for other op too
int32_t recip_m(int32_t w, int32_t fw);
int32_t recip_m_width(int32_t w, int32_t fw, int32_t op);
struct RecipParts {
    int32_t table, chain, correction, refinement, post, total;
};
RecipParts recip_latency(const Family& fam, int32_t u, int32_t w, int32_t fw, int32_t op);
// The eleven (first, second, product) widths of the square-root chain.
std::array<std::array<int32_t, 3>, 11> sqrt_widths(int32_t w, int32_t fw, int32_t op);

// ---- Multiply ------------------------------------------------------------------------------

int32_t structure(const Family& fam, int32_t a, int32_t u, int32_t w, int32_t fw);
// The configuration's fields; `stages` is -1 where the record constant's value stays.
MultiplierConfig multiplier_config(const Family& fam, int32_t a, int32_t u, int32_t w, int32_t fw,
                                   const MultiplierConfig& initial);
int32_t multiplier_class(const Family& fam, int32_t a, int32_t u, int32_t w, int32_t fw);

// ---- Logarithm -----------------------------------------------------------------------------

using Alpha = std::array<int32_t, 9>;
// The image's alpha vector of a format, and its four comparison vectors of
// the error guard bits (k = 0 to 3: corrections +2, +1, +3, +3), read from
// the image: their values are the image's choice (docs/ip-packages.md).
Alpha alpha_of(int32_t w, int32_t fw);
std::vector<int32_t> guard_vector(int k);
int32_t log_iterations(int32_t w, int32_t fw);
int32_t error_guard(int32_t w, int32_t fw, const Alpha& a);
int32_t guard_width(int32_t w, int32_t fw, const Alpha& a);
int32_t retired(int32_t n, const Alpha& a);
struct LogWidths {
    int32_t w1, w2, w3, w4;
    std::array<int32_t, 7> stage;  // stage-width vector entries 0 to 6
};
LogWidths log_widths(int32_t w, int32_t fw, int32_t n, const Alpha& a);
// Records 1 to n - 1 written over `initial`.
IterationTable iteration_table(int32_t w, int32_t fw, int32_t n, const Alpha& a, const IterationTable& initial);
int32_t iteration_latency(const Family& fam, int32_t l, int32_t w, int32_t fw, const Alpha& a, int32_t x,
                          const IterationTable& t, int32_t i);
int32_t log_latency(const Family& fam, int32_t l, int32_t w, int32_t fw);

// ---- Exponential ---------------------------------------------------------------------------

// The constants record's header and formats (spare fields 0).
ExpConstants exp_constants(int32_t e, int32_t f, int32_t a, int32_t b);
std::array<int32_t, 47> exp_widths(int32_t e, int32_t f, int32_t a, int32_t b);  // positions 0 to 46
// The table-stage latency of a stage name: the table stage's key, the zm1
// stage's key, or a name that is neither.
enum class ExpKey { Lut, Zm1, Other };
int32_t exp_table_latency(const Family& fam, int32_t l, ExpKey key, int32_t f, bool b1, bool b2);
std::array<int32_t, 13> exp_stages(const Family& fam, int32_t l, int32_t x, int32_t w, int32_t fw);
int32_t exp_latency(const Family& fam, int32_t l, int32_t x, int32_t w, int32_t fw);

// ---- Fused multiply-add and accumulator ---------------------------------------------------

int32_t fma_adder_latency(const Family& fam, int32_t l, int32_t ww, int32_t wf);
int32_t fma_latency(const Family& fam, int32_t l, int32_t w, int32_t fw);
// The segment record's written fields (int_bits and spare 0).
Segments segments(int32_t l, int32_t o, int32_t im, int32_t am, int32_t lsb, int32_t rw, int32_t rfw);
std::array<int32_t, 7> acc_stages(int32_t l, int32_t o, int32_t fw, int32_t am, int32_t im, int32_t lsb, int32_t rw,
                                  int32_t rfw);
int32_t acc_latency(int32_t l, int32_t o, int32_t fw, int32_t am, int32_t im, int32_t lsb, int32_t rw, int32_t rfw);

// ---- Register-enable mask ----------------------------------------------------------------

struct MaskCase {
    int32_t w1, fw1, rw, rfw, requested, full, code, pattern_select, u, mode, pattern_enable;
    const char* family;
};
// The 200 mask elements.
std::array<bool, 200> mask(const MaskCase& c);
// Whether the case takes a stored pattern (no: a whole vector or the even spread).
bool mask_uses_pattern(const MaskCase& c);

}  // namespace velta::ip::test::ref
