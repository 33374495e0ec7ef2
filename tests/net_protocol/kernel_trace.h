// A trace of the calls the test design's library makes into the real kernel.
//
// The test executable defines the kernel operations that net update
// functions and processes call (wake-up, event callback, dynamic transaction,
// propagation, overlap compare, reports, signal attributes) and exports them,
// so the library binds them from here; each one notes its call, with names
// for the objects it is given and the delta cycle it runs in, and hands the
// call on to the kernel library's own operation. A process's report of its
// own name is noted as "run <name>".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "kernel/velta_host.h"

namespace kernel_trace {

// The design whose delta number stamps each call (null: delta 0).
void attach(velta_host_design* design);
void clear();

// The calls noted since the last clear, as "d<delta> <call>", keeping only
// those whose first word is one of kinds (all calls when kinds is empty):
//   wake <process>                 immediate <process>
//   callback <net> "<bytes>" <offset> <length>
//   dynamic <net> "<bytes>" <offset> <length>
//   propagate <net> -> <port net> "<bytes>" <offset> <length>
//   propagate_multiple <net> -> <port net> <port net>... "<bytes>" <offset> <length>
//   cmp <low>..<high> over <offset>..<last> = <result>
//   run <process>
//   event <signal> = <result>      rising_edge <signal> = <result>
//   param_event <net> = <result>   last_value <net>
std::vector<std::string> lines(std::initializer_list<const char*> kinds = {});

// The design image, as the library's relocate handed it to the kernel.
uint8_t* image();
// n bytes of the image at offset as std_logic characters.
std::string image_text(uint32_t offset, uint32_t n);

}  // namespace kernel_trace
