// The exported functions of the fixtures (fixtures.cpp).
#pragma once

#include <cstdint>

extern "C" {

// Each FIXTURE_NET(n) expands to one declaration of transaction_n, an update function taking one
// writable byte pointer, one read-only byte pointer and three uint32_t values, with C linkage so
// its symbol is the plain name.
#define FIXTURE_NET(n) void transaction_##n(uint8_t*, const uint8_t*, uint32_t, uint32_t, uint32_t);
FIXTURE_NET(713)
FIXTURE_NET(712)
FIXTURE_NET(1000)
FIXTURE_NET(951)
FIXTURE_NET(666)
FIXTURE_NET(662)
FIXTURE_NET(670)
FIXTURE_NET(1732)
FIXTURE_NET(1731)
FIXTURE_NET(963)
FIXTURE_NET(923)
FIXTURE_NET(5435)
FIXTURE_NET(1360)
FIXTURE_NET(3576)
FIXTURE_NET(3570)
FIXTURE_NET(1784)
FIXTURE_NET(1888)
FIXTURE_NET(3568)
FIXTURE_NET(11)
FIXTURE_NET(780)
FIXTURE_NET(1182)
FIXTURE_NET(536)
FIXTURE_NET(857)
FIXTURE_NET(589)
FIXTURE_NET(603)
FIXTURE_NET(577)
FIXTURE_NET(609)
FIXTURE_NET(1788)
FIXTURE_NET(9001)
FIXTURE_NET(3483)
#undef FIXTURE_NET

void execute_5237(uint8_t* image, uint8_t* instance);
// Process entry points take the image and an instance record, unlike the update functions'
// signature.
void execute_6546(uint8_t* image, uint8_t* instance);
void execute_6551(uint8_t* image, uint8_t* instance);

}  // extern "C"
