-- The floating-point configuration package's shared functions, datapath
-- sizing, conversion latencies, multiplier latency and the multiply
-- latency, written from their rules: 32-bit INTEGER arithmetic with
-- division truncating toward zero, each report made where its function
-- makes it.
library ieee;
use ieee.std_logic_1164.all;
use work.v2_out.all;
use work.v2_values.all;
use work.v2_mult_gen.all;

package v2_fp_base is
  function is_single(w, fw : integer) return boolean;
  function is_double(w, fw : integer) return boolean;

  impure function bits(n : integer) return integer;
  function exponent_bias(w, fw : integer) return integer;

  type flag_array is array (1 to 18) of integer;
  function flag_count(f : flag_array) return integer;
  function operation_number(f : flag_array) return integer;
  impure function code_vector(k, m : integer) return std_logic_vector;
  impure function operation_code(f : flag_array) return std_logic_vector;
  function code_text(v : std_logic_vector) return string;

  type adder_stage is record
    dsp : boolean;
    delay : integer;
    dsp_code : integer;
    width_class : integer;
    fabric : boolean;
    special : boolean;
    special_width : integer;
    special_clear : boolean;
  end record;
  -- The record constant: every flag false and every integer 0, except
  -- special_clear.
  constant ADDER_STAGE_INIT : adder_stage := (false, 0, 0, 0, false, false, 0, true);
  function delay_rule(r : adder_stage; fw : integer) return integer;
  impure function adder_stage_record(p1, p2, p3 : integer; family : string; u, w, fw : integer;
                                     fma : boolean := false) return adder_stage;
  function adder_class(u, fw : integer) return integer;
  function image(r : adder_stage) return string;

  -- Sizing.
  impure function shift_bits(a, b, c : integer; sel : boolean) return integer;
  impure function levels_x(d, x, y, m : integer) return integer;
  impure function levels_y(d, x, y, m : integer) return integer;
  impure function half_levels(n : integer) return integer;
  impure function two_distance(x, y : integer) return integer;
  type normaliser is record
    first_stages, extra_bits, extra_stages, step : integer;
  end record;
  impure function normaliser_record(n, c : integer) return normaliser;
  function image(r : normaliser) return string;
  type shifter is record
    data_width, distance_1, distance_2, distance_bits_2, distance_bits_1 : integer;
    levels_a, levels_b, levels_extra, bits_extra, levels : integer;
  end record;
  impure function shifter_record(a, b, c, d : integer) return shifter;
  function image(r : shifter) return string;
  impure function float_to_fixed(w1, f1, w2, f2 : integer) return integer;
  impure function fixed_to_float(n, mode : integer) return integer;
  function float_to_float(w1, f1, w2, f2 : integer) return integer;
  impure function multiplier_kind(family : string; u, wa, wb, wp : integer) return integer;
  impure function mult_latency(family : string; u, wa, wb, wp : integer; check : boolean) return integer;
  -- The multiplier generator's latency as the configuration functions call
  -- it: no constant coefficient.
  impure function mg(family : string; wx, tx, wy, ty, mtype, goal : integer) return integer;

  -- Multiply.
  impure function structure_code(family : string; a, u, w, fw : integer) return integer;
  impure function xmult_type(fw : integer; family : string; u : integer) return integer;
  type mult_config is record
    structure, xmult, uses_dsp, stages : integer;
    logic_split, slice_split : boolean;
  end record;
  impure function multiplier_config(family : string; a, u, w, fw : integer) return mult_config;
  function image(r : mult_config) return string;
  type multiply_record is record
    total : integer;
    multiplier : mult_config;
    product_stages, fixed_stages : integer;
    adder : adder_stage;
  end record;
  impure function multiply_latency_record(family : string; a, u, w, fw : integer) return multiply_record;
  function image(r : multiply_record) return string;
  impure function multiply_latency(w, fw : integer; family : string; a, u : integer) return integer;
  impure function multiplier_class(family : string; a, u, w, fw : integer) return integer;
end package;

package body v2_fp_base is
  function is_single(w, fw : integer) return boolean is
  begin
    return w = 32 and fw = 24;
  end function;

  function is_double(w, fw : integer) return boolean is
  begin
    return w = 64 and fw = 53;
  end function;

  impure function bits(n : integer) return integer is
    variable count : integer := 0;
    variable v : integer := n;
  begin
    if n < 0 then
      rep(2, lit("fp.bits", 50));
    end if;
    while v > 0 loop
      v := v / 2;
      count := count + 1;
    end loop;
    return count;
  end function;

  function exponent_bias(w, fw : integer) return integer is
  begin
    return 2 ** (w - fw - 1) - 1;
  end function;

  function flag_count(f : flag_array) return integer is
    variable n : integer := 0;
  begin
    for k in f'range loop
      if f(k) = 1 then n := n + 1; end if;
    end loop;
    return n;
  end function;

  function operation_number(f : flag_array) return integer is
    type order_table is array (1 to 16) of integer;
    constant flag_order : order_table := (1, 2, 3, 4, 6, 8, 7, 5, 9, 10, 11, 12, 13, 14, 15, 16);
    constant numbers : order_table := (0, 1, 2, 3, 4, 5, 6, 7, 15, 23, 31, 39, 47, 55, 8, 9);
  begin
    for i in flag_order'range loop
      if f(flag_order(i)) = 1 then return numbers(i); end if;
    end loop;
    if f(17) = 1 or f(18) = 1 then return 63; end if;
    return 0;
  end function;

  impure function code_vector(k, m : integer) return std_logic_vector is
    -- The operation-code vector of residue k: k in three binary digits.
    variable v : std_logic_vector(2 downto 0) := "000";
    variable r : integer;
  begin
    if m /= 3 then
      rep(2, lit("fp.code.width", 61));
    end if;
    if k >= 0 and k <= 7 then
      r := k;
      for i in 0 to 2 loop
        if r mod 2 = 1 then v(i) := '1'; else v(i) := '0'; end if;
        r := r / 2;
      end loop;
    else
      rep(2, lit("fp.code.range", 70));
    end if;
    return v;
  end function;

  impure function operation_code(f : flag_array) return std_logic_vector is
  begin
    return code_vector(operation_number(f) mod 8, 3);
  end function;

  function code_text(v : std_logic_vector) return string is
    variable s : string(1 to v'length);
    variable k : integer := 1;
  begin
    for i in v'range loop
      case v(i) is
        when '0' => s(k) := '0';
        when '1' => s(k) := '1';
        when 'U' => s(k) := 'U';
        when 'X' => s(k) := 'X';
        when others => s(k) := '?';
      end case;
      k := k + 1;
    end loop;
    return s;
  end function;

  function delay_rule(r : adder_stage; fw : integer) return integer is
  begin
    if r.fabric or r.special then return 1; end if;
    if r.dsp then return 3; end if;
    if fw >= 18 then return 2; end if;
    return 1;
  end function;

  -- The adder-stage record; with fma the width class starts at 2 and the
  -- delay follows the fused multiply-add rule, which has no width test.
  impure function adder_stage_record(p1, p2, p3 : integer; family : string; u, w, fw : integer;
                                     fma : boolean := false) return adder_stage is
    variable r : adder_stage := ADDER_STAGE_INIT;
  begin
    r.dsp := u /= 0;
    r.fabric := false;
    if fma or r.dsp or fw >= 18 then r.width_class := 2; else r.width_class := 1; end if;
    if p1 = 1 then
      if not r.dsp then
        r.fabric := true;
      elsif u = 1 and ((fw = 24 and w = 32) or (fw = 53 and w = 64 and generation(family) <= 0)) then
        r.fabric := true;
      end if;
      if u /= 3 then r.dsp := false; end if;
      if u = 3 and generation(family) > 0 then
        r.special_clear := false;
        if p3 = 2 and fw = 53 and w = 64 then
          r.special_width := 38; r.special := true; r.width_class := 1;
        elsif p3 = 1 and fw = 24 and w = 32 then
          r.special_width := 31; r.special := true; r.width_class := -1;
        end if;
      end if;
    else
      r.fabric := not (p2 = 1 and p3 = 1);
    end if;
    if r.dsp then r.dsp_code := 1; else r.dsp_code := 2; end if;
    if fma then
      if r.fabric or r.special then r.delay := 1;
      elsif r.dsp then r.delay := 3;
      else r.delay := 2;
      end if;
    else
      r.delay := delay_rule(r, fw);
    end if;
    return r;
  end function;

  function adder_class(u, fw : integer) return integer is
  begin
    if u > 0 then return 3; end if;
    if fw + 2 >= 18 then return 2; end if;
    return 1;
  end function;

  function image(r : adder_stage) return string is
  begin
    return img(r.dsp) & " " & img(r.delay) & " " & img(r.dsp_code) & " " & img(r.width_class) & " "
      & img(r.fabric) & " " & img(r.special) & " " & img(r.special_width) & " " & img(r.special_clear)
      & " " & UNKNOWN;
  end function;

  impure function shift_bits(a, b, c : integer; sel : boolean) return integer is
    variable v, r : integer;
  begin
    if sel then v := a; else v := b; end if;
    r := bits(v - 1);
    if c > 0 then r := 2 * ((r - c + 1) / 2); end if;
    return r;
  end function;

  impure function levels_x(d, x, y, m : integer) return integer is
  begin
    return (imax(bits(x - 1), m) + d - 1) / d;
  end function;

  impure function levels_y(d, x, y, m : integer) return integer is
  begin
    return (imax(bits(y - 1), m) + d - 1) / d;
  end function;

  impure function half_levels(n : integer) return integer is
  begin
    return (bits(n - 2) + 1) / 2;
  end function;

  impure function two_distance(x, y : integer) return integer is
    variable bx, p, by, q : integer;
  begin
    bx := bits(x - 1);
    p := levels_x(2, x, y, bx);
    by := bits(y - 1);
    q := levels_y(2, x, y, by);
    return imax(p, q);
  end function;

  impure function normaliser_record(n, c : integer) return normaliser is
    variable r : normaliser;
    variable s1, s2, t : integer;
  begin
    s1 := shift_bits(n, n, c, true);
    r.first_stages := (s1 + 1) / 2 + 1;
    s2 := shift_bits(n, n, 0, true);
    t := (s2 + 1) / 2 + 1;
    r.extra_stages := t - r.first_stages;
    r.extra_bits := s2 - s1;
    r.step := 2;
    return r;
  end function;

  function image(r : normaliser) return string is
  begin
    return img(r.first_stages) & " " & img(r.extra_bits) & " " & img(r.extra_stages) & " " & img(r.step);
  end function;

  impure function shifter_record(a, b, c, d : integer) return shifter is
    variable r : shifter;
    variable s1, s2, e : integer;
  begin
    if d > 0 then r.data_width := a + 1; else r.data_width := a; end if;
    r.distance_1 := b;
    r.distance_2 := c;
    if c /= b then
      rep(2, lit("fp.shifter.distance", 71));
    end if;
    r.distance_bits_2 := bits(c - 1);
    r.distance_bits_1 := bits(b - 1);
    s1 := shift_bits(a, c, d, false);
    r.levels := (s1 + 1) / 2;
    s2 := shift_bits(a, c, 0, false);
    e := (s2 + 1) / 2;
    if e > 2 then e := e - 1; end if;
    r.levels_extra := e - r.levels;
    r.bits_extra := s2 - s1;
    r.levels_b := r.levels;
    r.levels_a := r.levels;
    return r;
  end function;

  function image(r : shifter) return string is
  begin
    return img(r.data_width) & " " & img(r.distance_1) & " " & img(r.distance_2) & " "
      & img(r.distance_bits_2) & " " & img(r.distance_bits_1) & " " & img(r.levels_a) & " "
      & img(r.levels_b) & " " & img(r.levels_extra) & " " & img(r.bits_extra) & " " & img(r.levels);
  end function;

  impure function float_to_fixed(w1, f1, w2, f2 : integer) return integer is
  begin
    return two_distance(f1 + 1, w2) + 3;
  end function;

  impure function fixed_to_float(n, mode : integer) return integer is
    variable s : normaliser;
  begin
    if mode = 2 then
      return half_levels(n + 1) + 3;
    elsif mode = 3 then
      s := normaliser_record(n, 1);
      return s.first_stages + 3;
    end if;
    rep(0, lit("fp.fixed_to_float.mode", 83));
    return 0;
  end function;

  function float_to_float(w1, f1, w2, f2 : integer) return integer is
  begin
    if f1 <= f2 and w1 - f1 <= w2 - f2 then return 2; end if;
    return 3;
  end function;

  impure function multiplier_kind(family : string; u, wa, wb, wp : integer) return integer is
    variable flag : boolean;
  begin
    flag := second_group(family) and not (wa > 60 or wb > 17);
    if not flag then
      flag := generation(family) = 1 and not (wa > 58 or wb > 17);
    end if;
    if wa < wb then
      rep(2, lit("fp.mult_kind.order", 63));
    end if;
    if u = 0 then return 0; end if;
    if wp <= 48 then return 1; end if;
    if flag then return 2; end if;
    return 3;
  end function;

  impure function mg(family : string; wx, tx, wy, ty, mtype, goal : integer) return integer is
  begin
    return mult_gen_latency(family, wx, tx, wy, ty, mtype, goal);
  end function;

  impure function mult_latency(family : string; u, wa, wb, wp : integer; check : boolean) return integer is
    variable lat, kind : integer;
  begin
    lat := mg(family, wa, 0, wb, 0, b2i(u /= 0), 1);
    kind := multiplier_kind(family, u, wa, wb, wp);
    if check then
      rep(2, lit("fp.mult_latency.check", 53));
    end if;
    if kind = 1 then return lat; end if;
    return lat + 1;
  end function;

  impure function structure_code(family : string; a, u, w, fw : integer) return integer is
  begin
    if u = 0 then return 1; end if;
    if second_group(family) and is_double(w, fw) and u /= 0 then
      if a = 2 then return 2; elsif a = 1 then return 4; end if;
      return 0;
    end if;
    if generation(family) > 0 and is_double(w, fw) and u /= 0 then
      if a = 2 then return 2; elsif a = 1 then return 3; end if;
      return 0;
    end if;
    if generation(family) > 0 and is_single(w, fw) and u = 3 and a = 1 then return 5; end if;
    return 0;
  end function;

  impure function xmult_type(fw : integer; family : string; u : integer) return integer is
  begin
    if u = 2 or u = 3 then return 6; end if;
    if u = 1 then
      if fw = 53 then return 7; end if;
      return 6;
    end if;
    if u = 0 then return 1; end if;
    rep(2, lit("fp.xmult_type", 62));
    return 0;
  end function;

  impure function multiplier_config(family : string; a, u, w, fw : integer) return mult_config is
    variable r : mult_config := (0, MULT_CONFIG_XMULT, MULT_CONFIG_USES_DSP, MULT_CONFIG_STAGES, false, false);
  begin
    r.structure := structure_code(family, a, u, w, fw);
    r.logic_split := false;
    r.slice_split := false;
    case r.structure is
      when 1 =>
        r.xmult := xmult_type(fw, family, u);
        if fw < 6 then r.stages := 3;
        elsif fw < 12 then r.stages := 4;
        elsif fw < 24 then r.stages := 5;
        elsif fw < 48 then r.stages := 6;
        elsif fw < 96 then r.stages := 7;
        elsif fw < 192 then r.stages := 8;
        else
          rep(2, lit("fp.mult_config.fabric_width", 64));
          r.stages := 0;
        end if;
      when 0 =>
        r.uses_dsp := 1;
        r.logic_split := true;
        if generation(family) > 0 and (u = 2 or u = 3) then
          if fw < 18 then r.stages := 4;
          elsif fw < 25 then r.stages := 5;
          elsif fw < 35 then r.stages := 7;
          elsif fw < 42 then r.stages := 9;
          elsif fw < 52 then r.stages := 12;
          elsif fw < 59 then r.stages := 15;
          elsif fw < 69 then r.stages := 19;
          else
            rep(2, lit("fp.mult_config.slice_width_a", 81) & lit("fp.mult_config.slice_width_b", 22));
            r.stages := 0;
          end if;
        elsif generation(family) > 0 then
          if fw = 24 then
            r.stages := 6;
          else
            rep(2, lit("fp.mult_config.level", 86));
            r.stages := 0;
          end if;
        else
          rep(2, lit("fp.mult_config.generation", 74));
        end if;
      when 2 => r.stages := 8;
      when 3 => r.stages := 12;
      when 4 => r.stages := 9;
      when others => r.stages := 4;
    end case;
    return r;
  end function;

  function image(r : mult_config) return string is
  begin
    return img(r.structure) & " " & img(r.xmult) & " " & img(r.uses_dsp) & " " & img(r.stages) & " "
      & img(r.logic_split) & " " & img(r.slice_split) & " " & UNKNOWN;
  end function;

  impure function multiply_latency_record(family : string; a, u, w, fw : integer) return multiply_record is
    variable r : multiply_record;
  begin
    r.fixed_stages := 2;
    r.multiplier := multiplier_config(family, a, u, w, fw);
    r.adder := adder_stage_record(1, 0, a, family, u, w, fw);
    if r.adder.special then
      r.product_stages := r.multiplier.stages + r.adder.width_class;
    else
      r.product_stages := r.multiplier.stages;
    end if;
    r.total := r.adder.delay + r.multiplier.stages + 1;
    return r;
  end function;

  function image(r : multiply_record) return string is
  begin
    return img(r.total) & " " & UNKNOWN & " " & image(r.multiplier) & " " & img(r.product_stages) & " "
      & img(r.fixed_stages) & " " & image(r.adder);
  end function;

  impure function multiply_latency(w, fw : integer; family : string; a, u : integer) return integer is
    variable r : multiply_record;
  begin
    r := multiply_latency_record(family, a, u, w, fw);
    return r.total;
  end function;

  impure function multiplier_class(family : string; a, u, w, fw : integer) return integer is
  begin
    if a = 1 and second_group(family) and is_double(w, fw) and u /= 0 then return 4; end if;
    if a = 1 and generation(family) > 0 and is_double(w, fw) and u /= 0 then return 3; end if;
    if a = 2 and generation(family) > 0 and is_double(w, fw) and u /= 0 then return 6; end if;
    if a = 1 and generation(family) > 0 and is_single(w, fw) and u = 3 then return 2; end if;
    if generation(family) > 0 then return 1; end if;
    return 0;
  end function;
end package body;
