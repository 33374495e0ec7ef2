-- Sweep of the floating-point configuration package's shared functions:
-- bit count, minimum and maximum, exponent bias, precision tests, the
-- operation-code vector over codes and widths, the operation-flag count and
-- operation code over every single flag, every pair of flags and flags of
-- other values, the adder-stage record over its parameters, usage levels,
-- formats and families of every generation, its delay rule, the adder
-- class and the small constant functions.
library ieee;
use ieee.std_logic_1164.all;
use std.textio.all;
use work.velta_oracle.all;
use work.ip_oracle_text.all;
use work.basic_ip_ref.int_array;
use work.fp_config_ref.all;

entity fp_config_bench is
end entity;

architecture sweep of fp_config_bench is

  function flags_text(f : flag_array) return string is
    variable l : line;
  begin
    for k in f'range loop
      write(l, integer'image(f(k)));
      if k /= f'high then
        write(l, string'(" "));
      end if;
    end loop;
    return l.all;
  end function;

  procedure flag_cases(f : flag_array) is
  begin
    emit("flag_count " & flags_text(f) & " = " & i(flag_count(f)));
    emit("operation_code " & flags_text(f) & " = " & img(operation_code(f)));
  end procedure;
begin
  process
    variable families : text_array(0 to 3);
    variable f : flag_array;
    variable r : adder_stage;
    constant values : int_array := (integer'low, -300, -2, -1, 0, 1, 2, 3, 7, 8, 255, 256, 1000, integer'high);
    constant formats : int_array := (32, 24, 64, 53, 16, 11, 40, 17, 40, 18, 64, 24, 32, 53, 31, 24, 64, 52);
  begin
    families(0) := new string'("rovalta");
    families(1) := new string'("silvane3");
    families(2) := new string'("dunmara");
    families(3) := new string'("ROVAne");

    for n in -3 to 300 loop
      emit("bits " & i(n) & " = " & i(bits(n)));
    end loop;
    for k in values'range loop
      emit("bits " & i(values(k)) & " = " & i(bits(values(k))));
      emit("identity " & i(values(k)) & " = " & i(values(k)));
      emit("positive_test " & i(values(k)) & " = " & b(positive_test(values(k))));
      for j in values'range loop
        emit("maximum " & i(values(k)) & " " & i(values(j)) & " = " & i(maximum(values(k), values(j))));
        emit("minimum " & i(values(k)) & " " & i(values(j)) & " = " & i(minimum(values(k), values(j))));
      end loop;
    end loop;
    for w in 1 to 70 loop
      for fw in 0 to w - 1 loop
        if w - fw - 1 <= 30 and (fw mod 3 = 0 or w mod 8 = 0) then
          emit("exponent_bias " & i(w) & " " & i(fw) & " = " & i(exponent_bias(w, fw)));
        end if;
      end loop;
    end loop;
    for w in 30 to 66 loop
      for fw in 22 to 55 loop
        emit("is_single " & i(w) & " " & i(fw) & " = " & b(is_single(w, fw)));
        emit("is_double " & i(w) & " " & i(fw) & " = " & b(is_double(w, fw)));
      end loop;
    end loop;
    for u in -1 to 4 loop
      for fw in 14 to 18 loop
        emit("adder_class " & i(u) & " " & i(fw) & " = " & i(adder_class(u, fw)));
      end loop;
    end loop;
    emit("mode_code true = " & i(mode_code(true)));
    emit("mode_code false = " & i(mode_code(false)));
    for k in 0 to 3 loop
      emit("constant_2 " & arg(families(k).all) & " = 2");
      emit("constant_1a " & arg(families(k).all) & " = 1");
      emit("constant_1b " & arg(families(k).all) & " = 1");
    end loop;

    -- Operation-code vector over codes and widths.
    for code in -2 to 9 loop
      for width in 0 to 4 loop
        emit("code_vector " & i(code) & " " & i(width) & " = " & img(code_vector(code, width)));
      end loop;
    end loop;
    emit("code_vector " & i(integer'low) & " 3 = " & img(code_vector(integer'low, 3)));
    emit("code_vector " & i(integer'high) & " " & i(integer'high) & " = " &
         img(code_vector(integer'high, integer'high)));

    -- Operation flags: none, each alone, every pair, and values other than 1.
    f := (others => 0);
    flag_cases(f);
    for k in f'range loop
      for j in f'range loop
        f := (others => 0);
        f(k) := 1;
        f(j) := 1;
        flag_cases(f);
      end loop;
      f := (others => 0);
      f(k) := 2;
      flag_cases(f);
      f := (others => -1);
      f(k) := 1;
      flag_cases(f);
    end loop;
    f := (others => 1);
    flag_cases(f);
    f := (others => integer'high);
    flag_cases(f);

    -- Adder-stage record.
    for fam in families'range loop
      for p1 in 0 to 2 loop
        for p2 in 0 to 1 loop
          for p3 in 0 to 2 loop
            for u in -1 to 4 loop
              for k in 0 to formats'length / 2 - 1 loop
                r := adder_stage_record(p1, p2, p3, families(fam).all, u, formats(2 * k), formats(2 * k + 1));
                emit("adder_stage " & i(p1) & " " & i(p2) & " " & i(p3) & " " & arg(families(fam).all) & " " &
                     i(u) & " " & i(formats(2 * k)) & " " & i(formats(2 * k + 1)) & " = " & fields(r));
              end loop;
            end loop;
          end loop;
        end loop;
      end loop;
    end loop;

    -- The delay rule on records of every flag combination.
    for k in 0 to 15 loop
      r := adder_stage_initial;
      r.fabric := k mod 2 = 1;
      r.special := (k / 2) mod 2 = 1;
      r.dsp := (k / 4) mod 2 = 1;
      for fw in 17 to 18 loop
        emit("delay " & fields(r) & " " & i(fw + 2 * (k / 8)) & " = " & i(delay(r, fw + 2 * (k / 8))));
      end loop;
    end loop;
    wait;
  end process;
end architecture;
