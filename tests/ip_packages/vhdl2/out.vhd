-- Output of the reference benches: one line per result and one per report.
--
--   ! <severity> <text>           a report made while a case was evaluated
--   <function> <args> = <values>  the case itself, after its reports
--
-- Report texts are written piece by piece. A piece whose wording is an image
-- value (a text of the package's literal pool) stands as {id:length} or
-- {id:length:word}, word being a name the text must contain; the character
-- of code 13 stands as {RET}; every other character is itself. The test
-- reading the lines learns each id's text from the library the first time it
-- meets it and then holds the library to it.
library std;
use std.textio.all;

package v2_out is
  procedure emit(s : string);
  procedure rep(severity_level : natural; text : string);
  -- A literal-pool piece of n characters.
  function lit(id : string; n : natural) return string;
  function lit(id : string; n : natural; word : string) return string;
  constant RET : string := "{RET}";
  function img(i : integer) return string;
  function img(b : boolean) return string;
  -- '?' for a value the bench cannot know (an image constant kept as it is).
  constant UNKNOWN : string := "?";
  type int_vector is array (natural range <>) of integer;
  function imax(a, b : integer) return integer;
  function imin(a, b : integer) return integer;
  function b2i(b : boolean) return integer;
  -- The elements separated by blanks.
  function join(v : int_vector) return string;
  function join(v : int_vector; sep : string) return string;
end package;

package body v2_out is
  procedure emit(s : string) is
    variable l : line;
  begin
    write(l, s);
    writeline(output, l);
  end procedure;

  procedure rep(severity_level : natural; text : string) is
  begin
    emit("! " & integer'image(severity_level) & " " & text);
  end procedure;

  function lit(id : string; n : natural) return string is
  begin
    return "{" & id & ":" & integer'image(n) & "}";
  end function;

  function lit(id : string; n : natural; word : string) return string is
  begin
    return "{" & id & ":" & integer'image(n) & ":" & word & "}";
  end function;

  function img(i : integer) return string is
  begin
    return integer'image(i);
  end function;

  function img(b : boolean) return string is
  begin
    if b then return "1"; else return "0"; end if;
  end function;
  function imax(a, b : integer) return integer is
  begin
    if a >= b then return a; end if;
    return b;
  end function;

  function imin(a, b : integer) return integer is
  begin
    if a < b then return a; end if;
    return b;
  end function;

  function b2i(b : boolean) return integer is
  begin
    if b then return 1; end if;
    return 0;
  end function;

  function join(v : int_vector) return string is
  begin
    return join(v, " ");
  end function;

  function join(v : int_vector; sep : string) return string is
  begin
    if v'length = 0 then return ""; end if;
    if v'length = 1 then return img(v(v'left)); end if;
    return img(v(v'left)) & sep & join(v(v'left + 1 to v'right), sep);
  end function;
end package body;
