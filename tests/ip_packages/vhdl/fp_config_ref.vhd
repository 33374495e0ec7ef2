-- Reference model of the floating-point operator configuration package's
-- shared functions (bit count, minimum and maximum, precision tests, the
-- operation flags, operation number and operation-code vector, the
-- adder-stage record and its delay rule, the adder class) and of its
-- multiplier configuration: structure code, multiplier type, multiplier
-- configuration record, multiplier class, multiply latency record and
-- multiply latency.
--
-- Written from the rules in words, independently of the compiled package.
-- The image values (operation-code constants, record constants, report
-- texts) are those of the package's documentation (docs/ip-packages.md).
library ieee;
use ieee.std_logic_1164.all;
use work.ip_oracle_text.all;
use work.basic_ip_ref.all;

package fp_config_ref is
  type flag_array is array (1 to 18) of integer;

  type adder_stage is record
    dsp : boolean;
    delay : integer;
    dsp_code : integer;
    width_class : integer;
    fabric : boolean;
    special : boolean;
    special_width : integer;
    special_clear : boolean;
    spare : integer;
  end record;

  type multiplier_config is record
    structure : integer;
    xmult_type : integer;
    uses_dsp : boolean;
    stages : integer;
    logic_split : boolean;
    slice_split : boolean;
    spare : integer;
  end record;

  type multiply_latency_record is record
    total : integer;
    unwritten : integer;
    multiplier : multiplier_config;
    product_stages : integer;
    fixed_stages : integer;
    adder : adder_stage;
  end record;

  -- Image values.
  constant adder_stage_initial : adder_stage := (false, 0, 0, 0, false, false, 0, true, 0);
  constant multiplier_config_initial : multiplier_config := (0, 0, false, 0, false, false, 0);
  constant multiply_latency_initial : multiply_latency_record :=
    (0, 0, multiplier_config_initial, 0, 0, adder_stage_initial);
  constant code_initial : std_logic_vector(2 downto 0) := "000";
  constant negative_bits_error : string := "bit count of a negative number: the count stays 0.";
  constant code_width_error : string := "operation code vector: the vector width must be 3; it is not.";
  constant code_range_error : string := "operation code vector: the code must lie in 0 to 7" &
                                        "; initial value kept";

  -- The record's fields as the benches print them, in order.
  function fields(r : adder_stage) return string;

  function exponent_bias(w, fw : integer) return integer;
  function bits(n : integer) return integer;
  function maximum(a, b : integer) return integer;
  function minimum(a, b : integer) return integer;
  function code_vector(code, width : integer) return std_logic_vector;
  function flag_count(flags : flag_array) return integer;
  function operation_number(flags : flag_array) return integer;
  function operation_code(flags : flag_array) return std_logic_vector;
  function delay(r : adder_stage; fw : integer) return integer;
  function mode_code(x : boolean) return integer;
  function adder_stage_record(p1, p2, p3 : integer; family : string; u, w, fw : integer) return adder_stage;
  function positive_test(n : integer) return boolean;
  function adder_class(u, fw : integer) return integer;
  function is_single(w, fw : integer) return boolean;
  function is_double(w, fw : integer) return boolean;

  function structure_code(family : string; a, u, w, fw : integer) return integer;
  function xmult_type(fw : integer; family : string; u : integer) return integer;
  function usage_flag(n : integer) return boolean;
  function multiplier_configuration(family : string; a, u, w, fw : integer) return multiplier_config;
  function multiplier_class(family : string; a, u, w, fw : integer) return integer;
  function multiply_latency(w, fw : integer; family : string; a, u : integer) return integer;
  function multiply_latency_fields(family : string; a, u, w, fw : integer) return multiply_latency_record;
end package;

package body fp_config_ref is
  function fields(r : adder_stage) return string is
  begin
    return b(r.dsp) & " " & i(r.delay) & " " & i(r.dsp_code) & " " & i(r.width_class) & " " & b(r.fabric) & " " &
           b(r.special) & " " & i(r.special_width) & " " & b(r.special_clear) & " " & i(r.spare);
  end function;

  function exponent_bias(w, fw : integer) return integer is
  begin
    return 2 ** (w - fw - 1) - 1;
  end function;

  function bits(n : integer) return integer is
    variable count : integer := 0;
    variable v : integer := n;
  begin
    if n < 0 then
      report negative_bits_error severity error;
    end if;
    while v > 0 loop
      v := v / 2;
      count := count + 1;
    end loop;
    return count;
  end function;

  function maximum(a, b : integer) return integer is
  begin
    if a >= b then
      return a;
    end if;
    return b;
  end function;

  function minimum(a, b : integer) return integer is
  begin
    return work.basic_ip_ref.minimum(a, b);
  end function;

  -- V0 to V7: the residue as three binary digits, element 2 the most
  -- significant.
  function code_constant(k : natural) return std_logic_vector is
    variable v : std_logic_vector(2 downto 0);
  begin
    for bit in 0 to 2 loop
      if (k / 2 ** bit) mod 2 = 1 then
        v(bit) := '1';
      else
        v(bit) := '0';
      end if;
    end loop;
    return v;
  end function;

  function code_vector(code, width : integer) return std_logic_vector is
    variable v : std_logic_vector(2 downto 0) := code_initial;
  begin
    if width /= 3 then
      report code_width_error severity error;
    end if;
    if code >= 0 and code <= 7 then
      v := code_constant(code);
    else
      report code_range_error severity error;
    end if;
    return v;
  end function;

  function flag_count(flags : flag_array) return integer is
    variable n : integer := 0;
  begin
    for k in flags'range loop
      if flags(k) = 1 then
        n := n + 1;
      end if;
    end loop;
    return n;
  end function;

  function operation_number(flags : flag_array) return integer is
    -- The flags in the order they are tested, and the numbers they give.
    constant order : flag_array := (1, 2, 3, 4, 6, 8, 7, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18);
    constant number : flag_array := (0, 1, 2, 3, 4, 5, 6, 7, 15, 23, 31, 39, 47, 55, 8, 9, 63, 63);
  begin
    for k in order'range loop
      if flags(order(k)) = 1 then
        return number(k);
      end if;
    end loop;
    return 0;
  end function;

  function operation_code(flags : flag_array) return std_logic_vector is
  begin
    return code_vector(operation_number(flags) mod 8, 3);
  end function;

  function delay(r : adder_stage; fw : integer) return integer is
  begin
    if r.fabric or r.special then
      return 1;
    elsif r.dsp then
      return 3;
    elsif fw >= 18 then
      return 2;
    end if;
    return 1;
  end function;

  function mode_code(x : boolean) return integer is
  begin
    if x then
      return 1;
    end if;
    return 2;
  end function;

  function adder_stage_record(p1, p2, p3 : integer; family : string; u, w, fw : integer) return adder_stage is
    variable r : adder_stage := adder_stage_initial;
  begin
    r.dsp := u /= 0;
    r.fabric := false;
    if r.dsp or fw >= 18 then
      r.width_class := 2;
    else
      r.width_class := 1;
    end if;
    if p1 = 1 then
      if not r.dsp then
        r.fabric := true;
      elsif u = 1 and ((fw = 24 and w = 32) or (fw = 53 and w = 64 and generation(family) <= 0)) then
        r.fabric := true;
      end if;
      if u /= 3 then
        r.dsp := false;
      end if;
      if u = 3 and generation(family) > 0 then
        r.special_clear := false;
        if p3 = 2 and fw = 53 and w = 64 then
          r.special_width := 38;
          r.special := true;
          r.width_class := 1;
        elsif p3 = 1 and fw = 24 and w = 32 then
          r.special_width := 31;
          r.special := true;
          r.width_class := -1;
        end if;
      end if;
    else
      r.fabric := not (p2 = 1 and p3 = 1);
    end if;
    r.dsp_code := mode_code(r.dsp);
    r.delay := delay(r, fw);
    return r;
  end function;

  function positive_test(n : integer) return boolean is
  begin
    return n > 0;
  end function;

  function adder_class(u, fw : integer) return integer is
  begin
    if u > 0 then
      return 3;
    elsif fw + 2 >= 18 then
      return 2;
    end if;
    return 1;
  end function;

  function is_single(w, fw : integer) return boolean is
  begin
    return w = 32 and fw = 24;
  end function;

  function is_double(w, fw : integer) return boolean is
  begin
    return w = 64 and fw = 53;
  end function;

  -- 2 for a = 2, `one` for a = 1, 0 for any other a.
  function by_mode(a, one : integer) return integer is
  begin
    if a = 2 then
      return 2;
    elsif a = 1 then
      return one;
    end if;
    return 0;
  end function;

  function structure_code(family : string; a, u, w, fw : integer) return integer is
  begin
    if u = 0 then
      return 1;
    elsif second_group(family) and is_double(w, fw) then
      return by_mode(a, 4);
    elsif generation(family) > 0 and is_double(w, fw) then
      return by_mode(a, 3);
    elsif generation(family) > 0 and is_single(w, fw) and u = 3 and a = 1 then
      return 5;
    end if;
    return 0;
  end function;

  function xmult_type(fw : integer; family : string; u : integer) return integer is
  begin
    if u = 2 or u = 3 then
      return 6;
    elsif u = 1 then
      if fw = 53 then
        return 7;
      end if;
      return 6;
    elsif u = 0 then
      return 1;
    end if;
    report unknown_text(62) severity error;
    return 0;
  end function;

  function usage_flag(n : integer) return boolean is
  begin
    return n /= 0;
  end function;

  function multiplier_configuration(family : string; a, u, w, fw : integer) return multiplier_config is
    variable r : multiplier_config := multiplier_config_initial;
    type bounds is array (natural range <>) of integer;
    constant logic_bounds : bounds := (6, 12, 24, 48, 96, 192);
    constant slice_bounds : bounds := (18, 25, 35, 42, 52, 59, 69);
    constant slice_stages : bounds := (4, 5, 7, 9, 12, 15, 19);
  begin
    r.structure := structure_code(family, a, u, w, fw);
    r.logic_split := false;
    r.slice_split := false;
    case r.structure is
      when 1 =>
        r.xmult_type := xmult_type(fw, family, u);
        r.stages := 0;
        for k in logic_bounds'range loop
          if fw < logic_bounds(k) then
            r.stages := 3 + k;
            exit;
          end if;
        end loop;
        if fw >= 192 then
          report unknown_text(64) severity error;
        end if;
      when 0 =>
        r.uses_dsp := true;
        r.logic_split := true;
        if generation(family) > 0 and (u = 2 or u = 3) then
          r.stages := 0;
          for k in slice_bounds'range loop
            if fw < slice_bounds(k) then
              r.stages := slice_stages(k);
              exit;
            end if;
          end loop;
          if fw >= 69 then
            report unknown_text(103) severity error;
          end if;
        elsif generation(family) > 0 then
          if fw = 24 then
            r.stages := 6;
          else
            report unknown_text(86) severity error;
            r.stages := 0;
          end if;
        else
          report unknown_text(74) severity error;
        end if;
      when 2 => r.stages := 8;
      when 3 => r.stages := 12;
      when 4 => r.stages := 9;
      when 5 => r.stages := 4;
      when others => null;
    end case;
    return r;
  end function;

  function multiplier_class(family : string; a, u, w, fw : integer) return integer is
  begin
    if a = 1 and second_group(family) and is_double(w, fw) and u /= 0 then
      return 4;
    elsif a = 1 and generation(family) > 0 and is_double(w, fw) and u /= 0 then
      return 3;
    elsif a = 2 and generation(family) > 0 and is_double(w, fw) and u /= 0 then
      return 6;
    elsif a = 1 and generation(family) > 0 and is_single(w, fw) and u = 3 then
      return 2;
    elsif generation(family) > 0 then
      return 1;
    end if;
    return 0;
  end function;

  function multiply_latency_fields(family : string; a, u, w, fw : integer) return multiply_latency_record is
    variable r : multiply_latency_record := multiply_latency_initial;
  begin
    r.fixed_stages := 2;
    r.multiplier := multiplier_configuration(family, a, u, w, fw);
    r.adder := adder_stage_record(1, 0, a, family, u, w, fw);
    r.product_stages := r.multiplier.stages;
    if r.adder.special then
      r.product_stages := r.multiplier.stages + r.adder.width_class;
    end if;
    r.total := r.adder.delay + r.multiplier.stages + 1;
    return r;
  end function;

  function multiply_latency(w, fw : integer; family : string; a, u : integer) return integer is
  begin
    return multiply_latency_fields(family, a, u, w, fw).total;
  end function;
end package body;
