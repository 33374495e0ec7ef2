-- What both benches share: the families and formats they sweep, and the
-- line a case prints.
use work.v2_out.all;

package v2_bench_common is
  type name_list is array (natural range <>) of string(1 to 12);
  -- Families of each generation and group, a name that matches only after
  -- lower-casing, and names outside the tree.
  constant families : name_list := (
    "rovalta     ", "rova        ", "rovaltaq    ", "MORAVEL     ", "moravel1    ", "silvane2q   ",
    "dunmara     ", "generic     ", "unknownfam  ");
  function fam(i : natural) return string;
  type format is record
    w, fw : integer;
  end record;
  type format_list is array (natural range <>) of format;
  -- Single, double and other formats.
  constant formats : format_list := ((32, 24), (64, 53), (32, 23), (16, 11), (64, 52), (48, 36), (24, 17));
  procedure line_out(fn, args, value : string);
  function args(v : int_vector) return string;
end package;

package body v2_bench_common is
  function fam(i : natural) return string is
    variable last : natural := 12;
  begin
    while families(i)(last) = ' ' loop
      last := last - 1;
    end loop;
    return families(i)(1 to last);
  end function;

  procedure line_out(fn, args, value : string) is
  begin
    emit(fn & " " & args & " = " & value);
  end procedure;

  function args(v : int_vector) return string is
  begin
    return join(v);
  end function;
end package body;

