-- Add/subtract latency, the mode-2 adder record, the latency dispatcher and
-- the full latency of a floating-point operator.
library ieee;
use ieee.std_logic_1164.all;
use work.v2_out.all;
use work.v2_mult_gen.all;
use work.v2_fp_base.all;
use work.v2_fp_recip.all;
use work.v2_fp_log.all;
use work.v2_fp_exp.all;
use work.v2_fp_fma.all;

package v2_fp_latency is
  impure function slice_adder(family : string; u, w, fw : integer) return boolean;
  impure function addsub_latency(family : string; u, w, fw : integer) return integer;
  subtype mode2_record is int_vector(0 to 29);
  type mode2_result is record
    words : mode2_record;
    adder : adder_stage;
  end record;
  impure function mode2_adder(family : string; u, g1, g2, c1, c2, w, fw : integer) return mode2_result;
  function image(r : mode2_result) return string;
  function flow_adjust(flow_mode : integer) return integer;

  -- The dispatcher's arguments, in frame order.
  type operator is record
    code : std_logic_vector(2 downto 0);
    w1, fw1, w2, fw2, w3, fw3, rw, rfw : integer;
    mode, usage, exp_select, spare, acc2, acc1, acc3, flow_mode : integer;
    flags : flag_array;
    requested : integer;
  end record;
  impure function datapath_latency(family : string; c : operator) return integer;
  impure function dispatch(family : string; c : operator) return integer;
  impure function full_latency(family : string; c : operator) return integer;
  function image(c : operator) return string;
end package;

package body v2_fp_latency is
  impure function slice_adder(family : string; u, w, fw : integer) return boolean is
  begin
    if w = 32 and fw = 24 and u > 0 then
      return generation(family) > 0;
    end if;
    return false;
  end function;

  impure function addsub_latency(family : string; u, w, fw : integer) return integer is
    variable ud, c : integer;
    variable r : adder_stage;
    variable s : normaliser;
    variable n : shifter;
  begin
    if slice_adder(family, u, w, fw) then return 12; end if;
    if u > 0 and is_double(w, fw) then ud := u; else ud := 0; end if;
    r := adder_stage_record(0, 1, 1, family, ud, w, fw);
    if r.dsp then c := 1; else c := 2; end if;
    s := normaliser_record(fw + 3, c);
    n := shifter_record(fw, fw + 2, fw + 2, 2);
    return n.levels + 2 + adder_class(ud, fw) + s.first_stages + r.delay + 1;
  end function;

  impure function mode2_adder(family : string; u, g1, g2, c1, c2, w, fw : integer) return mode2_result is
    variable r : mode2_result;
    variable n : integer;
    variable sh : shifter;
    variable s : normaliser;
  begin
    if c1 = 1 or c2 = 1 then n := w; else n := fw; end if;
    r.words(0) := n;
    sh := shifter_record(n, n + 2, n + 2, 2);
    s := normaliser_record(n + 1, 2);
    r.adder := adder_stage_record(0, 0, 2, family, u, w, fw);
    r.words(1) := s.extra_stages;
    r.words(2) := s.extra_bits;
    r.words(3) := 1;
    r.words(4) := 2;
    r.words(6) := sh.levels + 2;
    r.words(5) := r.words(6) + 1;
    r.words(8) := 2;
    r.words(10) := 2 + s.step;
    r.words(7) := s.first_stages + 2;
    r.words(9) := s.first_stages + 2;
    r.words(11) := imax(r.words(7), r.words(5));
    r.words(15) := r.words(11) + 1;
    r.words(17) := r.words(15) + 1;
    r.words(18) := r.words(17) + 1;
    return r;
  end function;

  function image(r : mode2_result) return string is
  begin
    return join(r.words(0 to 11)) & " ? ? ? " & img(r.words(15)) & " ? " & join(r.words(17 to 18)) & " ? "
      & image(r.adder) & " ? ?";
  end function;

  function flow_adjust(flow_mode : integer) return integer is
  begin
    case flow_mode is
      when 1 => return 1;
      when 2 => return 3;
      when 4 => return 1;
      when others => return 0;
    end case;
  end function;

  -- The dispatcher's code constants D0 to D7.
  type code_table is array (0 to 7) of std_logic_vector(2 downto 0);
  constant dispatch_codes : code_table := ("000", "001", "010", "011", "111", "110", "101", "100");

  impure function datapath_latency(family : string; c : operator) return integer is
    variable lat : integer := integer'low;
    variable m2 : mode2_result;
    variable which : integer := 8;
  begin
    for i in 0 to 7 loop
      if c.code = dispatch_codes(i) then
        which := i;
        exit;
      end if;
    end loop;
    case which is
      when 0 | 1 =>
        if c.flags(1) = 1 or c.flags(2) = 1 then
          if c.mode = 2 then
            m2 := mode2_adder(family, 0, c.flags(1), c.flags(2), c.flags(7), c.flags(8), c.w1, c.fw1);
            lat := m2.words(18);
          elsif c.mode = 1 then
            lat := addsub_latency(family, c.usage, c.rw, c.rfw);
            if c.usage = 2 and is_double(c.w1, c.fw1) then
              lat := lat - 1;
            elsif generation(family) > 0 and c.usage = 2 and is_single(c.w1, c.fw1) then
              lat := lat - 1;
            end if;
          end if;
        elsif c.flags(15) = 1 or c.flags(16) = 1 then
          lat := fma_latency(family, c.usage, c.w1, c.fw1);
        else
          lat := 0;
        end if;
      when 2 =>
        lat := multiply_latency(c.rw, c.rfw, family, c.mode, c.usage);
      when 3 =>
        lat := c.rfw + 4;
      when 4 =>
        if c.flags(9) = 1 then
          lat := float_to_float(c.w1, c.fw1, c.rw, c.rfw);
        elsif c.flags(10) = 1 then
          lat := reciprocal_latency(family, c.usage, c.w1, c.fw1, 23);
        elsif c.flags(11) = 1 then
          lat := reciprocal_latency(family, c.usage, c.w1, c.fw1, 31);
        elsif c.flags(12) = 1 then
          lat := 0;
        elsif c.flags(13) = 1 then
          lat := log_latency(family, c.usage, c.w1, c.fw1);
        elsif c.flags(14) = 1 then
          lat := exp_latency(family, c.usage, c.exp_select, c.w1, c.fw1);
        elsif c.flags(17) = 1 or c.flags(18) = 1 then
          lat := acc_latency(family, c.usage, c.mode, c.w1, c.fw1, c.acc1, c.acc2, c.acc3, c.rw, c.rfw);
        else
          lat := c.rfw + 4;
        end if;
      when 5 =>
        lat := fixed_to_float(c.w1, 3);
      when 6 =>
        lat := two_distance(c.fw1 + 1, c.rw) + 3;
      when 7 =>
        lat := 2;
      when others =>
        lat := 0;
    end case;
    return lat;
  end function;

  impure function dispatch(family : string; c : operator) return integer is
    variable lat, t, count : integer;
  begin
    lat := datapath_latency(family, c);
    if c.requested >= 1000000000 then
      t := (c.requested - 1000000000) mod 2 ** lat;
      count := 0;
      while t > 0 loop
        count := count + t mod 2;
        t := t / 2;
      end loop;
      return count;
    elsif c.requested = 1000 then
      return lat;
    end if;
    return c.requested - flow_adjust(c.flow_mode);
  end function;

  -- Operation flag 12 gives 0 without consulting the dispatcher, so its
  -- latency functions make no reports then (the library's reading).
  impure function full_latency(family : string; c : operator) return integer is
  begin
    if c.flags(12) = 1 then return 0; end if;
    return dispatch(family, c) + flow_adjust(c.flow_mode);
  end function;

  function image(c : operator) return string is
    variable f : int_vector(1 to 18);
  begin
    for k in 1 to 18 loop
      f(k) := c.flags(k);
    end loop;
    return code_text(c.code) & " " & join((c.w1, c.fw1, c.w2, c.fw2, c.w3, c.fw3, c.rw, c.rfw, c.mode, c.usage,
      c.exp_select, c.spare, c.acc2, c.acc1, c.acc3, c.flow_mode)) & " " & join(f) & " " & img(c.requested);
  end function;
end package body;
