// Marks a function as part of a snapshot library's exported interface. Every
// other name in a snapshot library stays hidden.
#pragma once
#define VELTA_EXPORT extern "C" __attribute__((visibility("default")))
