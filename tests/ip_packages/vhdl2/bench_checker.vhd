-- Evaluates the format checks and the generic checker over generated
-- configurations and prints one line per case (see v2_out): every valid
-- configuration per operation, each with one value changed, and
-- configurations with several values changed at once.
use work.v2_out.all;
use work.v2_fp_base.all;
use work.v2_fp_checks.all;
use work.v2_bench_common.all;

entity v2_bench_checker is
end entity;

architecture run of v2_bench_checker is
begin
  process
    variable g : generics;
    variable seed : integer := 4711;
    impure function pick(n : positive) return integer is
    begin
      seed := (seed * 1103 + 12345) mod 1048576;
      return (seed / 16) mod n;
    end function;

    -- One changed value: a parameter index and its new value.
    type edit is record
      index, value : integer;
    end record;
    type edit_list is array (natural range <>) of edit;
    constant edits : edit_list := (
      (MODE, 0), (MODE, 3), (MODE, 2), (MODE, -1),
      (0, 2), (1, -1), (2, 2), (3, 5), (4, 2), (5, -1), (6, 2), (7, 2), (8, -3), (9, 2), (10, 2), (11, -1),
      (12, 2), (13, 2), (14, -1), (15, 2), (16, 2), (17, 7),
      (0, 1), (1, 1), (2, 1), (3, 1), (4, 1), (5, 1), (6, 1), (7, 1), (8, 1), (9, 1), (10, 1), (11, 1),
      (12, 1), (13, 1), (14, 1), (15, 1), (16, 1), (17, 1),
      (W1, 10), (W1, 20), (W1, 24), (W1, 40), (W1, 100), (W1, 3), (W1, 0), (W1, -4), (W1, 64),
      (FW1, 3), (FW1, 4), (FW1, 7), (FW1, 16), (FW1, 28), (FW1, 64), (FW1, 65), (FW1, -3), (FW1, 0), (FW1, 53),
      (W2, 16), (W2, 64), (FW2, 11), (FW2, 53), (W3, 64), (FW3, 3),
      (RW, 1), (RW, 4), (RW, 16), (RW, 33), (RW, 64), (RW, 70), (RW, 48),
      (RFW, 0), (RFW, 11), (RFW, 53), (RFW, 70), (RFW, -1), (RFW, 23),
      (SEL6, -1), (SEL6, 7), (SEL6, 8), (SEL6, 9),
      (REQ, -5), (REQ, 0), (REQ, 1), (REQ, 2), (REQ, 3), (REQ, 999), (REQ, 1001), (REQ, 999999999),
      (REQ, 1000000000), (REQ, 2000000000),
      (USAGE, -1), (USAGE, 2), (USAGE, 3), (USAGE, 4),
      (II, 0), (II, 2), (II, 28), (II, 29), (II, -1),
      (PT1, 5), (PT1 + 1, -7), (PT1 + 2, 123),
      (ST1, 1), (ST1, 2), (ST1 + 1, 1), (ST1 + 1, -1), (ST1 + 2, 1), (ST1 + 2, 3), (ST1 + 3, 1), (ST1 + 3, 2),
      (ST1 + 4, 1), (ST1 + 4, 2), (ST1 + 5, 1), (ST1 + 5, -1),
      (RO1, 1), (RO1, 2), (RO2, 1), (RO2, -1),
      (FLOW, 0), (FLOW, 2), (FLOW, 3), (FLOW, 4), (FLOW, 5), (FLOW, -1),
      (O1SB, 1), (O1SB, 2), (O1MK, 1), (O1MK, 2), (O1DW, 33), (O1DW, 0), (O1DW + 1, 3),
      (O2P, 0), (O2P, 1), (O2P, 2), (O2P + 1, 1), (O2P + 1, 2), (O2P + 2, 1), (O2P + 2, -1), (O2DW, 16),
      (O2DW + 1, 4),
      (O3P, 0), (O3P, 1), (O3P, 3), (O3P + 1, 1), (O3P + 1, 2), (O3P + 2, 1), (O3P + 2, 2), (O3DW, 40),
      (O3DW + 1, 2),
      (OPP, 0), (OPP, 1), (OPP, 2), (OPP + 1, 1), (OPP + 1, 2), (OPP + 2, 1), (OPP + 2, 5), (OPDW, 6),
      (OPDW, 0), (OPDW + 1, 6),
      (RSB, 1), (RSB, 2), (RMK, 1), (RMK, 2), (RDW, 24), (RDW, 40), (RSW, 0), (RSW, 3),
      (RMS, 0), (RMS, 1), (RMS, 2), (RMS, 3), (RMS, 4), (RMS, 5), (RMS, 16), (RMS, 17), (RMS, 18), (RMS, -1));

    procedure check_line(g : generics) is
    begin
      line_out("checker", "rovalta " & join(g), image(generic_check(g)));
    end procedure;

    type name_list2 is array (0 to 2) of string(1 to 4);
    constant names : name_list2 := ("a   ", "xy  ", "opnd");
    variable k, n : integer;
  begin
    ---------------------------------------------------------------------------
    -- Format checks.
    for x in -6 to 70 loop
      line_out("min_exponent", img(x), img(min_exponent(x)));
      line_out("exp_test", args((x + 8, x, x)), img(exponent_test(x + 8, x, x)));
      line_out("exp_test", args((x + 4, x - 3, 2 * x)), img(exponent_test(x + 4, x - 3, 2 * x)));
    end loop;
    for w in -2 to 80 loop
      for fw in -5 to 70 loop
        if (w * 7 + fw * 3) mod 11 = 0 or (w - fw >= 2 and w - fw <= 18 and (fw mod 9 = 0 or fw < 6 or fw > 60))
        then
          line_out("float_check", args((w, fw)) & " opnd", img(float_check(w, fw, "opnd")));
          line_out("fixed_check", args((w, fw)) & " xy", img(fixed_check(w, fw, "xy")));
        end if;
      end loop;
    end loop;
    for e in 2 to 12 loop
      for xw in -4 to 70 loop
        if (xw + e) mod 4 = 0 or xw < 2 then
          line_out("conv_check", args((e + 20, 20, xw, xw mod 5)) & " a result",
                   img(conversion_check(e + 20, 20, xw, xw mod 5, "a", "result")));
        end if;
      end loop;
    end loop;

    ---------------------------------------------------------------------------
    -- Generic checker: every operation valid in implementation mode 1, the
    -- operations of mode 2, then each change of the edit table on each
    -- operation.
    for op in 0 to 20 loop
      check_line(valid_generics(op));
    end loop;
    for op in 0 to 20 loop
      if op = 0 or op = 1 or op = 2 or op = 3 or op = 17 or op = 18 or op = 20 then
        g := valid_generics(op);
        g(MODE) := 2;
        check_line(g);
        g(W1 to RFW) := (64, 53, 64, 53, 64, 53, 64, 53);
        g(O1DW) := 64; g(RDW) := 64;
        if g(O2P) = 1 then g(O2DW) := 64; end if;
        check_line(g);
      end if;
    end loop;
    for op in 0 to 20 loop
      for e in edits'range loop
        g := valid_generics(op);
        g(edits(e).index) := edits(e).value;
        check_line(g);
      end loop;
    end loop;
    -- Several changes at once.
    for c in 1 to 900 loop
      g := valid_generics(pick(21));
      n := 2 + pick(5);
      for i in 1 to n loop
        k := pick(edits'length);
        g(edits(k).index) := edits(k).value;
      end loop;
      check_line(g);
    end loop;
    -- Markers: every pattern of input markers with every source, the
    -- result marker on.
    for m in 0 to 15 loop
      for s in 0 to 18 loop
        if s <= 5 or s >= 15 then
          g := valid_generics(15);
          g(RMK) := 1;
          g(RMS) := s;
          g(OPP) := 1;
          g(OPDW) := 8;
          g(O1MK) := m mod 2;
          g(O2P + 2) := (m / 2) mod 2;
          g(O3P + 2) := (m / 4) mod 2;
          g(OPP + 2) := (m / 8) mod 2;
          check_line(g);
        end if;
      end loop;
    end loop;
    wait;
  end process;
end architecture;
