-- Sweep of the multiplier configuration: structure code, multiplier type,
-- usage flag, multiplier configuration record, multiplier class, multiply
-- latency record and multiply latency over families of both root groups
-- and of generation 0, implementation modes, usage levels and formats
-- (both precisions, their neighbours, and every boundary of the stage
-- tables).
library ieee;
use ieee.std_logic_1164.all;
use std.textio.all;
use work.ip_oracle_text.all;
use work.basic_ip_ref.int_array;
use work.fp_config_ref.all;

entity mult_config_bench is
end entity;

architecture sweep of mult_config_bench is

  function config_text(r : multiplier_config) return string is
  begin
    return i(r.structure) & " " & i(r.xmult_type) & " " & b(r.uses_dsp) & " " & i(r.stages) & " " &
           b(r.logic_split) & " " & b(r.slice_split) & " " & i(r.spare);
  end function;

  function latency_text(r : multiply_latency_record) return string is
  begin
    return i(r.total) & " " & i(r.unwritten) & " " & config_text(r.multiplier) & " " & i(r.product_stages) & " " &
           i(r.fixed_stages) & " " & fields(r.adder);
  end function;
begin
  process
    variable families : text_array(0 to 5);
    variable fam : line;
    -- (w, fw) pairs: both precisions and their neighbours, then fraction
    -- widths on each side of every stage-table boundary.
    constant formats : int_array := (
      32, 24, 64, 53, 64, 52, 32, 23, 33, 24, 63, 53, 64, 24, 32, 53,
      8, 5, 8, 6, 16, 11, 16, 12, 24, 17, 24, 18, 30, 23, 40, 25, 40, 34, 40, 35, 50, 41, 50, 42,
      60, 47, 60, 48, 60, 51, 60, 58, 70, 59, 80, 68, 80, 69, 100, 95, 100, 96, 200, 191, 200, 192, 0, 0);
  begin
    families(0) := new string'("rovalta");
    families(1) := new string'("rova");
    families(2) := new string'("silvane3");
    families(3) := new string'("Moravel5Q");
    families(4) := new string'("dunmara");
    families(5) := new string'("nofamily");

    for f in families'range loop
      fam := families(f);
      for u in -1 to 4 loop
        for fw in 52 to 54 loop
          emit("xmult_type " & i(fw) & " " & arg(fam.all) & " " & i(u) & " = " & i(xmult_type(fw, fam.all, u)));
        end loop;
        emit("xmult_type 24 " & arg(fam.all) & " " & i(u) & " = " & i(xmult_type(24, fam.all, u)));
      end loop;
      for a in -1 to 3 loop
        for u in -1 to 4 loop
          for k in 0 to formats'length / 2 - 1 loop
            -- Families of one kind once in a while only.
            if (f /= 1 and f /= 3 and f /= 5) or (a + u + k) mod 4 = 0 then
              emit("structure_code " & arg(fam.all) & " " & i(a) & " " & i(u) & " " & i(formats(2 * k)) & " " &
                   i(formats(2 * k + 1)) & " = " &
                   i(structure_code(fam.all, a, u, formats(2 * k), formats(2 * k + 1))));
              emit("multiplier_configuration " & arg(fam.all) & " " & i(a) & " " & i(u) & " " & i(formats(2 * k)) &
                   " " & i(formats(2 * k + 1)) & " = " &
                   config_text(multiplier_configuration(fam.all, a, u, formats(2 * k), formats(2 * k + 1))));
              emit("multiplier_class " & arg(fam.all) & " " & i(a) & " " & i(u) & " " & i(formats(2 * k)) & " " &
                   i(formats(2 * k + 1)) & " = " &
                   i(multiplier_class(fam.all, a, u, formats(2 * k), formats(2 * k + 1))));
              emit("multiply_latency_fields " & arg(fam.all) & " " & i(a) & " " & i(u) & " " & i(formats(2 * k)) &
                   " " & i(formats(2 * k + 1)) & " = " &
                   latency_text(multiply_latency_fields(fam.all, a, u, formats(2 * k), formats(2 * k + 1))));
              emit("multiply_latency " & i(formats(2 * k)) & " " & i(formats(2 * k + 1)) & " " & arg(fam.all) & " " &
                   i(a) & " " & i(u) & " = " &
                   i(multiply_latency(formats(2 * k), formats(2 * k + 1), fam.all, a, u)));
            end if;
          end loop;
        end loop;
      end loop;
    end loop;
    for n in -2 to 2 loop
      emit("usage_flag " & i(n) & " = " & b(usage_flag(n)));
    end loop;
    emit("usage_flag " & i(integer'low) & " = " & b(usage_flag(integer'low)));
    wait;
  end process;
end architecture;
