-- How the reference benches of the IP configuration packages print their
-- cases: one line per evaluation, "<function> <argument> ... = <result>".
--
-- Arguments are single tokens: INTEGERs in decimal, BOOLEANs as true or
-- false, a std_ulogic as its character in quotes ('0'), a string as its
-- characters in double quotes, each blank, quote, backslash or character
-- outside 33 to 126 written as a backslash and two hexadecimal digits; a
-- string whose range is not (1 to n) carries it after the closing quote as
-- @<left>:to or @<left>:downto. A string result is printed as
-- "<left> <right> <length> <to|downto> " and the quoted characters.
-- Reports an evaluation makes appear on the lines before its case.
use std.textio.all;

package ip_oracle_text is
  type text_array is array (natural range <>) of line;

  function q(s : string) return string;
  function arg(s : string) return string;
  function result(s : string) return string;
  function i(n : integer) return string;
  function b(x : boolean) return string;
  procedure emit(text : string);
  -- s under the range (n downto 1), its left character at index n.
  function downward(s : string) return string;
end package;

package body ip_oracle_text is
  function hex_digit(n : natural) return character is
    constant digits : string(1 to 16) := "0123456789abcdef";
  begin
    return digits(n + 1);
  end function;

  function q(s : string) return string is
    variable l : line;
    variable c : natural;
  begin
    write(l, character'('"'));
    for k in s'range loop
      c := character'pos(s(k));
      if c >= 33 and c <= 126 and s(k) /= '"' and s(k) /= '\' then
        write(l, s(k));
      else
        write(l, '\' & hex_digit(c / 16) & hex_digit(c mod 16));
      end if;
    end loop;
    write(l, character'('"'));
    return l.all;
  end function;

  function arg(s : string) return string is
  begin
    if s'ascending and s'left = 1 then
      return q(s);
    elsif s'ascending then
      return q(s) & "@" & integer'image(s'left) & ":to";
    end if;
    return q(s) & "@" & integer'image(s'left) & ":downto";
  end function;

  function result(s : string) return string is
    constant bounds : string := integer'image(s'left) & " " & integer'image(s'right) & " " &
                                integer'image(s'length);
  begin
    if s'ascending then
      return bounds & " to " & q(s);
    end if;
    return bounds & " downto " & q(s);
  end function;

  function i(n : integer) return string is
  begin
    return integer'image(n);
  end function;

  function b(x : boolean) return string is
  begin
    if x then
      return "true";
    end if;
    return "false";
  end function;

  function downward(s : string) return string is
    variable r : string(s'length downto 1) := s;
  begin
    return r;
  end function;

  procedure emit(text : string) is
    variable l : line;
  begin
    write(l, text);
    writeline(output, l);
  end procedure;
end package body;
