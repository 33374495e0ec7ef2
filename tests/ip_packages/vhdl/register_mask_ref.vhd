-- Reference model of the register-enable mask of the floating-point
-- operator configuration package: an explicit register pattern carried by
-- the requested latency, a stored pattern for the operations, formats and
-- latencies that have one, or registers spread evenly over the stages; and
-- the register count and bit selector that go with it.
--
-- Written from the rules in words, independently of the compiled package.
-- The image values (the stored patterns, the whole-vector constants, the
-- mask's initial and reset values, the pattern vector's initial value and
-- the note) are those of register_mask_values.
library ieee;
use ieee.std_logic_1164.all;
use work.basic_ip_ref.all;
use work.fp_config_ref.all;
use work.register_mask_values.all;

package register_mask_ref is
  function register_mask(operand1_width, operand1_fraction_width, result_width, result_fraction_width,
                         requested_latency, full_latency, code, pattern_select, usage_level,
                         implementation_mode, pattern_enable : integer; family : string) return mask_type;
  function register_count(mask : mask_type; start, count : integer) return integer;
  function bit_selector(v : std_logic_vector(5 downto 0)) return std_logic;
end package;

package body register_mask_ref is
  function register_mask(operand1_width, operand1_fraction_width, result_width, result_fraction_width,
                         requested_latency, full_latency, code, pattern_select, usage_level,
                         implementation_mode, pattern_enable : integer; family : string) return mask_type is
    variable mask : mask_type := mask_initial;
    variable pattern : std_logic_vector(199 downto 0) := pattern_initial;
    variable found : boolean := false;
    variable row : integer := -1;
    variable t, k, lat : integer;
    constant kind : integer := multiplier_class(family, implementation_mode, usage_level, result_width,
                                                result_fraction_width);
    constant dsp : boolean := usage_level > 0;
    constant mode : integer := implementation_mode;
    constant u : integer := usage_level;
    constant fw : integer := operand1_fraction_width;
    constant single : boolean := is_single(operand1_width, fw);
    constant double : boolean := is_double(operand1_width, fw);
    constant full : integer := full_latency;
  begin
    report mask_note severity note;

    -- An explicit register pattern.
    if requested_latency >= 1000000000 then
      t := (requested_latency - 1000000000) mod 2 ** full;
      k := 0;
      while t > 0 loop
        mask(k) := t mod 2 = 1;
        t := t / 2;
        k := k + 1;
      end loop;
      return mask;
    end if;

    if requested_latency <= full then
      lat := requested_latency;
    else
      lat := full;
    end if;

    -- The stored pattern's row, or a change of the whole-vector constant.
    case code is
      when 0 | 1 =>
        if mode = 2 and not dsp and single then
          row := code01_mode2_single;
        elsif mode = 2 and not dsp and double then
          row := code01_mode2_double;
        elsif mode = 1 and not dsp and fw >= 18 and fw <= 61 then
          row := code01_mode1_logic;
        elsif mode = 1 and dsp and generation(family) > 0 and single then
          row := code01_mode1_dsp_single;
        elsif mode = 1 and dsp and generation(family) > 0 and double then
          row := code01_mode1_dsp_double;
        end if;
      when 2 =>
        if mode = 2 and kind = 1 and u = 2 and double then
          row := code2_mode2_u2_double;
        elsif mode = 1 and kind = 1 and u = 1 and single then
          row := code2_u1_single;
        elsif mode = 1 and kind = 1 and u = 2 and fw >= 18 and fw <= 24 then
          row := code2_u2_narrow;
        elsif mode = 1 and kind = 1 and u = 2 and fw >= 52 and fw <= 58 then
          row := code2_u2_wide;
        elsif mode = 1 and kind = 1 and u = 3 and single then
          row := code2_u3_single;
        elsif mode = 1 and kind = 1 and u = 3 and not single and fw >= 18 and fw <= 24 then
          row := code2_u3_narrow;
        elsif mode = 1 and kind = 1 and u = 3 and fw >= 42 and fw <= 51 then
          row := code2_u3_wide;
        elsif mode = 1 and kind = 3 and u = 1 then
          row := code2_kind3_u1;
        elsif mode = 1 and kind = 3 and u = 2 then
          row := code2_kind3_u2;
        elsif mode = 1 and kind = 3 and u = 3 then
          row := code2_kind3_u3;
        end if;
      when 3 =>
        pattern := whole_vector(3);
        if requested_latency = full - 1 then
          pattern(full - 4) := '0';
          found := true;
        elsif requested_latency = full - 2 then
          pattern(full - 2) := '0';
          pattern(full - 4) := '0';
          found := true;
        end if;
      when 5 =>
        pattern := whole_vector(5);
        if full = 6 then
          row := code5;
        end if;
      when 6 =>
        pattern := whole_vector(6);
        if operand1_width >= 9 and operand1_width <= 32 then
          row := code6;
        end if;
      when 7 =>
        if pattern_select = 1 then
          if pattern_enable /= 0 and single and u >= 0 and u <= 2 then
            row := code7_single_u0 + u;
          elsif pattern_enable /= 0 and double and u >= 0 and u <= 2 then
            row := code7_double_u0 + u;
          end if;
        else
          pattern := whole_vector(7);
          if requested_latency = full - 1 then
            pattern(full - 2) := '0';
            found := true;
          end if;
        end if;
      when others =>
        null;
    end case;

    -- A stored pattern, when the row has one for this latency: its elements
    -- from element length - 1 down to element 0.
    if row >= 0 then
      if lat >= first_latency(row) and lat <= last_latency(row) then
        pattern(pattern_length(row) - 1 downto 0) := stored_pattern(row, lat);
        found := true;
      end if;
    end if;

    mask := mask_reset;
    if found then
      for i in 0 to 199 loop
        mask(i) := pattern(i) = '1';
      end loop;
    else
      for i in 0 to full - 1 loop
        mask(i) := false;
      end loop;
      if lat > 0 then
        mask(full - 1) := true;
      end if;
      for j in 1 to lat - 1 loop
        mask(((full - 1) * j) / lat) := true;
      end loop;
    end if;
    return mask;
  end function;

  function register_count(mask : mask_type; start, count : integer) return integer is
    variable n : integer := 0;
  begin
    for i in start to start + count - 1 loop
      if mask(i) then
        n := n + 1;
      end if;
    end loop;
    return n;
  end function;

  function bit_selector(v : std_logic_vector(5 downto 0)) return std_logic is
  begin
    return v(0);
  end function;
end package body;
