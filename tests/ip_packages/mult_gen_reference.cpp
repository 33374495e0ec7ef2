// The multiplier-generator rules, a second time (see mult_gen_reference.h).
#include "tests/ip_packages/mult_gen_reference.h"

#include <algorithm>

namespace velta::ip::test::mult_gen_ref {

// Smallest r with 2^r >= n, for example 5 gives 3 and 8 gives 3; any n up to 1 gives 0.
int ceil_log2(int64_t n) {
    int r = 0;
    for (int64_t p = 1; p < n; p *= 2) ++r;
    return r;
}

// The smaller width's ceil_log2, but a width of 1 gives 1 rather than 0; for 24 and 17 it is 5.
int fab(int a, int b) {
    int m = std::min(a, b);
    return m == 1 ? 1 : ceil_log2(m);
}

// Equal a and b count one term fewer; for a = 8, b = 6, c = 1 the result is 13.
int term_number(int a, int b, int c) { return a == b ? c + 2 * b - 1 : c + 2 * b; }

// Each level turns every three terms into one and carries the rest, with a final pair taking one
// level; 13 goes to 5, then 3, then 1, so 3 levels.
int adder_depth(int n) {
    int levels = 0;
    while (n > 1) {
        ++levels;
        int q = n / 3;
        if (q == 0 && n == 2) {
            n = 1;
        } else {
            n = q + (n - 3 * q);
        }
    }
    return levels;
}

int input_width(int w, int x, int k, int y) {
    // The width grows by one bit only when both x and y are nonzero, then is rounded up to a
    // multiple of k: 25 with k = 6 gives 30.
    int v = (x == 0 || y == 0) ? w : w + 1;
    int m = ((v % k) + k) % k;  // VHDL mod for the positive k the tests use
    return m == 0 ? v : v + k - m;
}

// Ceiling division: 24 and 6 give 4, 25 and 6 give 5.
int num_pps(int a, int b) { return a / b + (a % b != 0 ? 1 : 0); }

// 1 + the ceiling of (d - first) / 17 beyond the first tile.
int tiles(int d, int first) {
    if (d <= first) return 1;
    // For d = 40 and first = 18: 1 + 38 / 17 = 3.
    return 1 + (d - first + 16) / 17;
}

int first_tiles(int d, int wide) { return tiles(d, wide); }
int second_tiles(int d) { return tiles(d, 18); }

// t[0] and t[1] are tile counts for the two operands, t[2] an extra tile; generation 0 keeps the
// plain counts.
std::array<int, 4> tile_record(const Family& f, int d0, int d1) {
    const int w = f.wide();
    std::array<int, 4> t{first_tiles(d0, w), second_tiles(d1), 0, 0};
    if (f.generation == 0) return t;
    // Open below and closed above, so a width exactly at the lower bound does not count.
    auto between = [](int lo, int x, int hi) { return lo < x && x <= hi; };
    if ((between(w + 17, d0, w + 34) && between(52, d1, w + 34)) || (between(w, d0, w + 17) && between(35, d1, w + 17)) ||
        (between(w, d0, w + 17) && between(52, d1, w + 34))) {
        // In any listed width window one second-operand tile is traded for the extra tile.
        t[1] -= 1;
        t[2] = 1;
    }
    return t;
}

std::array<int, 6> slice_record(const Family& f) { return {f.wide(), 18, f.wide() + 18, 48, 48, 0}; }

// Outside generation 0, the operands are swapped when the given order needs more tiles than the
// swapped one, and r[4] records the swap; generation 0 leaves all zeros.
Oriented oriented(const Family& f, int wx, int wy, int tx, int ty, int m0, int m1) {
    Oriented r{0, 0, 0, 0, 0};
    if (f.generation != 0) {
        const int ex = wx + tx, ey = wy + ty, w = f.wide();
        const int c1 = first_tiles(ex, w) * second_tiles(ey);
        const int c2 = first_tiles(ey, w) * second_tiles(ex);
        // A type of 0 keeps the width, 1 adds a bit, and any other type takes keep, which is 0 at
        // both call sites.
        auto widened = [](int width, int type, int keep) { return type == 0 ? width : type == 1 ? width + 1 : keep; };
        if (c1 > c2) {
            r = {widened(wy, ty, 0), widened(wx, tx, 0), ty, tx, 1};
        } else {
            r = {widened(wx, tx, 0), widened(wy, ty, 0), tx, ty, 0};
        }
    }
    // The first two results never fall below m0 and m1; latency passes the slice widths, so a
    // generation-0 family yields exactly those.
    r[0] = std::max(r[0], m0);
    r[1] = std::max(r[1], m1);
    return r;
}

int first_slices(const Family& f, const Oriented& p) { return p[0] + p[2] >= f.wide() + 17 ? 2 : 1; }

int second_slices(const Family& f, const Oriented& p) {
    const int e0 = p[0] + p[2], e1 = p[1] + p[3], w = f.wide();
    if (e0 >= w + 17 && e1 >= 35) return 2;
    if (e0 < 35) return 1;
    if (e0 < w + 17) return 2;
    return 1;
}

// Counts how many extended widths pass what the slice arrangement holds; arrangements other than
// one or two slices each way give 99.
int overflow(int c1, int c2, const Oriented& p, int s0, int s1) {
    const int e0 = p[0] + p[2], e1 = p[1] + p[3];
    if (c1 == 1 && c2 == 1) return (e0 > s0) + (e1 > s1);
    if (c1 == 2 && c2 == 1) return (e0 > s0 + 17) + (e1 > s1);
    if (c1 == 1 && c2 == 2) return (e1 > s0) + (e0 > s1 + 17);
    if (c1 == 2 && c2 == 2) return (e0 > s0 + 17) + (e1 > s1 + 17);
    return 99;
}

std::array<int, 4> segment(int c1, int c2, const Oriented& p, int s0, int s1) {
    const int m0 = std::min(p[0], s0), m1 = std::min(p[1], s1);
    // a and b take one bit off a part when the operand's type is 1 and its width reaches the slice
    // width.
    const int a = p[2] == 1 && p[0] >= s0, b = p[3] == 1 && p[1] >= s1;
    std::array<int, 4> o{0, p[2], 0, p[3]};
    if (c1 == 1 && c2 == 1) {
        o[0] = m0 - a;
        o[2] = m1 - b;
    } else if (c1 == 2 && c2 == 1) {
        o[0] = s0 + 17 - a;
        o[2] = m1 - b;
    } else if (c1 == 1 && c2 == 2) {
        o[0] = s1 + 17 - (p[2] == 1);
        o[2] = m0 - (p[3] == 1);
    } else if (c1 == 2 && c2 == 2) {
        o[0] = s0 + 17 - (p[2] == 1);
        o[2] = s1 + 17 - (p[3] == 1);
    } else {
        // An arrangement outside the four cases gives an all-zero segment.
        return {0, 0, 0, 0};
    }
    return o;
}

std::array<int, 8> remainder(const Oriented& p, const std::array<int, 4>& o, int e, int s1) {
    std::array<int, 8> r{};
    const int sp = o[0], sq = o[2];
    if (e == 1 && p[0] > sp && (p[1] <= sq || sq < s1)) {
        r = {p[0] - sp, p[1], 1, p[3], 0, p[0] - sp, p[0] - sp, 0};
    } else if (e == 1 && p[0] <= sp && (p[1] > sq || sq < s1)) {
        r = {p[0], p[1] - sq, p[2], 1, 0, p[1] - sq, 0, p[1] - sq};
    }
    // r[4] is set even when neither branch matched, where it stays 0.
    r[4] = r[0] + r[1];
    return r;
}

std::array<int, 14> two_remainder(const Oriented& p, const std::array<int, 4>& o, int e) {
    std::array<int, 14> r{};
    // Only two overflows produce a record; the operands are tried in both orders, and zeros come
    // back when neither fits the segments.
    if (e != 2) return r;
    const int sp = o[0], sq = o[2];
    int f0, f1, f5;
    if (p[0] >= sp && p[1] >= sq) {
        f0 = sp, f1 = p[1] - sq, f5 = p[0] - sp;
    } else if (p[1] >= sp && p[0] >= sq) {
        f0 = sq, f1 = p[1] - sp, f5 = p[0] - sq;
    } else {
        return r;
    }
    r = {f0, f1, o[1], 1, f0 + f1, f5, p[1], 1, o[3], f5 + p[1], f5, f1, f5, f1};
    return r;
}

// For "0011" with type 1 the two leading zeros drop, giving 2; with another type, "1101" drops the
// first '1' because a '1' follows it, giving 3. The result is at least 1.
int bits_to_rep(const std::string& s, int type) {
    int count = static_cast<int>(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (type == 1) {
            if (s[i] == '1') break;
            if (s[i] == '0') --count;
        } else if (s[i] == '0') {
            --count;
        } else if (s[i] == '1') {
            if (i + 1 == s.size() || s[i + 1] == '0') break;
            --count;
        }
    }
    return count <= 0 ? 1 : count;
}

// For type 0 one leading zero is kept as a sign bit: "0010" gives 1; a string starting with '1'
// counts its non-'1' characters up to a '1' followed by '0'.
int leading_digits(const std::string& s, int type, int construction) {
    if (construction != 2) return 0;
    size_t first_one = s.find('1');
    int lead = static_cast<int>(first_one == std::string::npos ? s.size() : first_one);
    int tail = 0;
    if (type == 0 && lead == 0) {
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '1') {
                ++tail;
            } else if (i + 1 < s.size() && s[i + 1] == '0') {
                break;
            }
        }
    } else if (type == 0) {
        --lead;
    }
    return lead + tail;
}

int trailing_zeros(const std::string& s, int enable) {
    if (enable == 0) return 0;
    int count = 0;
    for (size_t i = s.size(); i > 0 && s[i - 1] == '0'; --i) ++count;
    // A string of zeros only gives 0, not its length.
    return count >= static_cast<int>(s.size()) ? 0 : count;
}

// True when removing the leading and trailing counts leaves one character: "0100" with type 1 and
// construction 2 gives 4 - 3 = 1.
bool power_of_two(const std::string& s, int type, int construction) {
    if (!s.empty() && s[0] == '1' && type == 0) return false;
    return static_cast<int>(s.size()) -
               (leading_digits(s, type, construction) + trailing_zeros(s, construction == 2 ? 1 : 0)) ==
           1;
}

bool all_zero(const std::string& s, int n) {
    // n beyond the string's length tests the whole string.
    if (n < 1) return false;
    return s.substr(0, static_cast<size_t>(n)).find('1') == std::string::npos;
}

int trailing_non_one(const std::string& s, int construction) {
    if (construction != 2) return 0;
    // A run of ones ending in a single zero gives 0; otherwise the count after the last '1', or
    // the whole length when there is none.
    if (!s.empty() && s.back() == '0' && s.substr(0, s.size() - 1).find_first_not_of('1') == std::string::npos) {
        return 0;
    }
    size_t last_one = s.rfind('1');
    return static_cast<int>(last_one == std::string::npos ? s.size() : s.size() - 1 - last_one);
}

// Keeps the low n characters; when n exceeds the length, type 0 pads on the left with the first
// character, any other type with '0': "101", type 0, n = 5 gives "11101".
std::string constant_resize(const std::string& s, int type, int n) {
    std::string r;
    const int high = static_cast<int>(s.size());
    for (int i = 1; i <= n; ++i) {
        const int from = i + high - n;
        r += from > 0 ? s[static_cast<size_t>(from - 1)] : type == 0 ? s[0] : '0';
    }
    return r;
}

// Returns the value plus the severities and text lengths of the reports the generator is expected
// to make, in order, for comparison through trouble.
Latency latency(const Family& f, int wx, int tx, int wy, int ty, int construction, int option, int implementation,
                const std::string& constant) {
    Latency out{0, {}, {}};
    // The orientation report's length grows with the family name's length.
    const size_t orientation_error = 72 + std::string(f.name).size();
    auto report = [&](int severity, size_t length) {
        out.severities.push_back(severity);
        out.lengths.push_back(length);
    };
    const std::array<int, 6> s = slice_record(f);
    const int nb = bits_to_rep(constant, ty);
    bool pow2 = false, zero = false;
    if (construction == 2) {
        pow2 = power_of_two(constant, ty, 2);
        zero = all_zero(constant, wy);
        if (zero) report(1, 59);
    }
    const Oriented r = oriented(f, wx, wy, tx, ty, s[0], s[1]);
    // The generation-0 report is recorded before any construction branch, so every construction of
    // such a family carries it.
    if (f.generation == 0) report(2, orientation_error);

    if (construction == 0) {
        if (option == 1) {
            out.value = fab(wx, wy);
        } else {
            const int sign = tx == 1 && ty == 1 ? 0 : 1;
            // Widths are divided by 3 rounding up: 24 and 17 with types 0 give 8 and 6, sign 1, 13
            // terms, depth 3, value 4.
            const int hi = (std::max(wx, wy) + 2) / 3, lo = (std::min(wx, wy) + 2) / 3;
            out.value = adder_depth(term_number(hi, lo, sign)) + 1;
        }
    } else if (construction == 1) {
        if (option == 0) {
            // The wider operand goes first; on a tie wy goes first.
            const Oriented p = wx > wy ? Oriented{wx, wy, tx, ty, 0} : Oriented{wy, wx, ty, tx, 0};
            if (f.generation == 0) {
                report(3, 106);
                // Generation 0 stops here with value 0 and a severity-3 report after the
                // orientation report.
                return out;
            }
            const int c1 = first_slices(f, p), c2 = second_slices(f, p);
            const int e = overflow(c1, c2, p, s[0], s[1]);
            const std::array<int, 4> o = segment(c1, c2, p, s[0], s[1]);
            int d = 0;
            if (e == 1) {
                std::array<int, 8> fr = remainder(p, o, e, s[1]);
                d = fab(fr[0], fr[1]);
            } else if (e == 2) {
                std::array<int, 14> fr = two_remainder(p, o, e);
                d = std::max(fab(fr[5], fr[6]), fab(fr[0], fr[1]));
            }
            int x = e == 1 || e == 2 ? d + 1 : d;
            if (e == 2) ++x;
            // One overflow adds 1 to d and two add 2; the result is never below 2 before the slice
            // count is added.
            out.value = std::max(2, x) + c1 * c2;
        } else if (option == 1) {
            const std::array<int, 4> t = tile_record(f, r[0], r[1]);
            if (f.generation > 0) {
                out.value = t[0] * t[1] + t[2] + 2;
            } else {
                report(3, 98);
            }
        }
    } else if (construction == 2) {
        // A power-of-two or all-zero constant gives 0 with only the reports recorded so far.
        if (pow2 || zero) return out;
        if (implementation == 0 || implementation == 1) {
            const int stages = implementation == 0 ? 1 : f.six_names ? 3 : 2;
            const int lut = implementation == 0 ? (f.six_names ? 6 : 4) : 9;
            const int n = num_pps(input_width(wx, 0, lut, 0), lut);
            // Implementation 0 without six_names: lut 4, width 24 gives 6 partial products, so 1 +
            // 3 = 4; a single product adds nothing.
            out.value = stages + ceil_log2(n > 1 ? n : 0);
        } else if (implementation == 2) {
            // The constant's width without its trailing non-one and leading digits decides the
            // tiles.
            const int width = nb - (trailing_non_one(constant, 2) + leading_digits(constant, ty, 2));
            const Oriented r2 = oriented(f, wx, width, tx, ty, s[0], s[1]);
            if (f.generation == 0) report(2, orientation_error);
            const std::array<int, 4> t = tile_record(f, r2[0], r2[1]);
            if (f.generation > 0) {
                out.value = t[0] * t[1] + t[2] + 2;
            } else {
                report(3, 94);
            }
        } else if (implementation == 3) {
            // Implementation 3 gives value 0 with a severity-1 report; other values, and
            // constructions beyond 2, give a severity-3 report.
            report(1, 93);
        } else {
            report(3, 78);
        }
    } else {
        report(3, 78);
    }
    return out;
}

}  // namespace velta::ip::test::mult_gen_ref
