// A second implementation of the multiplier-generator configuration
// package's rules, written for the tests from the package's description:
// slice geometry, tile counts and records, operand orientation, slice
// counts, overflow, segments and remainders, constant analysis, and the
// latency function with the reports it makes. It works on plain values
// (std::string constants, arrays of fields), not on frames.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velta::ip::test::mult_gen_ref {

// A family by the two properties the rules read: its generation code and
// whether the six-name tests hold for it.
struct Family {
    const char* name;
    int generation;  // 0, 1 or 2
    bool six_names;
    int wide() const { return generation == 2 ? 27 : 25; }
};

int ceil_log2(int64_t n);
int fab(int a, int b);
int term_number(int a, int b, int c);
int adder_depth(int n);
int input_width(int w, int x, int k, int y);
int num_pps(int a, int b);

int first_tiles(int d, int wide);
int second_tiles(int d);
std::array<int, 4> tile_record(const Family& f, int d0, int d1);  // T3 stays 0
std::array<int, 6> slice_record(const Family& f);                 // the spare word 0

// {P0, P1, P2, P3, exchange}; the initial record is all 0.
using Oriented = std::array<int, 5>;
Oriented oriented(const Family& f, int wx, int wy, int tx, int ty, int m0, int m1);

int first_slices(const Family& f, const Oriented& p);
int second_slices(const Family& f, const Oriented& p);
int overflow(int c1, int c2, const Oriented& p, int s0, int s1);  // 99 for an invalid pair
std::array<int, 4> segment(int c1, int c2, const Oriented& p, int s0, int s1);
std::array<int, 8> remainder(const Oriented& p, const std::array<int, 4>& o, int e, int s1);
std::array<int, 14> two_remainder(const Oriented& p, const std::array<int, 4>& o, int e);

// Constant analysis of a string of characters, first character most
// significant, indexed 1 to its length.
int bits_to_rep(const std::string& s, int type);
int leading_digits(const std::string& s, int type, int construction);
int trailing_zeros(const std::string& s, int enable);
bool power_of_two(const std::string& s, int type, int construction);
bool all_zero(const std::string& s, int n);  // the test holds (and warns)
int trailing_non_one(const std::string& s, int construction);
std::string constant_resize(const std::string& s, int type, int n);

struct Latency {
    int value;
    std::vector<int> severities;  // the reports, in order
    std::vector<size_t> lengths;  // their lengths (72 + name for the orientation error)
};
Latency latency(const Family& f, int wx, int tx, int wy, int ty, int construction, int option, int implementation,
                const std::string& constant);

}  // namespace velta::ip::test::mult_gen_ref
