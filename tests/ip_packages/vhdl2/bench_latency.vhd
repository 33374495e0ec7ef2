-- Evaluates the sizing and latency functions over generated arguments and
-- prints one line per case (see v2_out): the function's role name, its
-- arguments in frame order and the result.
library ieee;
use ieee.std_logic_1164.all;
use work.v2_out.all;
use work.v2_values.all;
use work.v2_mult_gen.all;
use work.v2_fp_base.all;
use work.v2_fp_recip.all;
use work.v2_fp_log.all;
use work.v2_fp_exp.all;
use work.v2_fp_fma.all;
use work.v2_fp_latency.all;
use work.v2_bench_common.all;

entity v2_bench_latency is
end entity;

architecture run of v2_bench_latency is
begin
  process
    variable a9 : alpha_vector;
    variable itr : iterations_result;
    variable sw : stage_widths;
    variable r : adder_stage;
    variable f : flag_array;
    variable cfg : operator;
    variable lat, unused : integer;
    variable seed : integer := 12345;
    impure function pick(n : positive) return integer is
    begin
      seed := (seed * 1103 + 12345) mod 1048576;
      return (seed / 16) mod n;
    end function;
    type op_list is array (natural range <>) of int_vector(1 to 2);
    -- Each operation alone, and the three pairs.
    constant ops : op_list := (
      (1, 0), (2, 0), (3, 0), (4, 0), (5, 0), (6, 0), (7, 0), (8, 0), (9, 0), (10, 0), (11, 0), (12, 0), (13, 0),
      (14, 0), (15, 0), (16, 0), (17, 0), (18, 0), (1, 2), (15, 16), (17, 18));
    type request_list is array (natural range <>) of integer;
    constant fixed_requests : request_list := (0, 1, 2, 3, 7, 12, 999, -5);
    constant patterns : request_list := (1000000000, 1000000011, 1000001111, 1000000000 + 16#5A5A5#,
                                         1000000000 + 16#3FFFFFFF#, 1147483647);
    -- The dispatcher's and the full latency's cases of one configuration;
    -- result is the dispatcher's.
    procedure dispatch_lines(family : string; op : operator; result : out integer) is
      variable r : integer;
    begin
      r := dispatch(family, op);
      line_out("dispatch", family & " " & image(op), img(r));
      line_out("full_latency", family & " " & image(op), img(full_latency(family, op)));
      result := r;
    end procedure;

    -- The alpha vectors the sizing functions are called with: the two
    -- constants, and vectors that match each of the error-guard comparisons.
    type alpha_list is array (natural range <>) of alpha_vector;
    constant alpha_cases : alpha_list := (
      ALPHA_SINGLE, ALPHA_OTHER,
      (GUARD_SIX_A(0), GUARD_SIX_A(1), GUARD_SIX_A(2), GUARD_SIX_A(3), GUARD_SIX_A(4), GUARD_SIX_A(5), 4, 4, 4),
      (GUARD_SIX_B(0), GUARD_SIX_B(1), GUARD_SIX_B(2), GUARD_SIX_B(3), GUARD_SIX_B(4), GUARD_SIX_B(5), 5, 5, 5),
      (GUARD_FOUR(0), GUARD_FOUR(1), GUARD_FOUR(2), GUARD_FOUR(3), 6, 6, 6, 6, 6),
      (GUARD_THREE(0), GUARD_THREE(1), GUARD_THREE(2), 3, 3, 3, 3, 3, 3),
      (6, 5, 4, 6, 5, 4, 6, 5, 4),
      (5, 8, 8, 8, 8, 8, 8, 8, 8));

    function alpha_text(a : alpha_vector) return string is
    begin
      return join(a, ",");
    end function;

    -- An iteration table argument: the arguments of the table function
    -- that makes it.
    function table_text(w, fw, n : integer; a : alpha_vector) return string is
    begin
      return img(w) & "," & img(fw) & "," & img(n) & "," & alpha_text(a);
    end function;

    function flags_text(f : flag_array) return string is
      variable v : int_vector(1 to 18);
    begin
      for k in 1 to 18 loop v(k) := f(k); end loop;
      return join(v);
    end function;

    function record_text(r : adder_stage) return string is
    begin
      return img(r.dsp) & "," & img(r.delay) & "," & img(r.dsp_code) & "," & img(r.width_class) & ","
        & img(r.fabric) & "," & img(r.special) & "," & img(r.special_width) & "," & img(r.special_clear);
    end function;
  begin
    ---------------------------------------------------------------------------
    -- Family tests and the multiplier generator, which every latency below
    -- rests on.
    for i in families'range loop
      line_out("generation", fam(i), img(generation(fam(i))));
      line_out("second_group", fam(i), img(second_group(fam(i))));
      line_out("six_names", fam(i), img(six_names(fam(i))));
      for wx in 1 to 60 loop
        for k in 0 to 3 loop
          if (wx * 7 + k) mod 5 = 0 then
            line_out("mult_gen", fam(i) & " " & args((wx, k mod 2, (wx * 3 + k) mod 58 + 1, k / 2, k mod 2, k / 2)),
                     img(mg(fam(i), wx, k mod 2, (wx * 3 + k) mod 58 + 1, k / 2, k mod 2, k / 2)));
          end if;
        end loop;
      end loop;
    end loop;

    ---------------------------------------------------------------------------
    -- Shared functions.
    for n in -3 to 300 loop
      line_out("bits", img(n), img(bits(n)));
    end loop;
    line_out("bits", img(integer'high), img(bits(integer'high)));
    line_out("bits", img(integer'low), img(bits(integer'low)));
    for i in formats'range loop
      line_out("bias", args((formats(i).w, formats(i).fw)), img(exponent_bias(formats(i).w, formats(i).fw)));
      line_out("is_single", args((formats(i).w, formats(i).fw)), img(is_single(formats(i).w, formats(i).fw)));
      line_out("is_double", args((formats(i).w, formats(i).fw)), img(is_double(formats(i).w, formats(i).fw)));
    end loop;
    for a in -2 to 2 loop
      for b in -2 to 2 loop
        line_out("max", args((a, b)), img(imax(a, b)));
        line_out("min", args((a, b)), img(imin(a, b)));
      end loop;
      line_out("identity", img(a * 1000), img(a * 1000));
      line_out("positive", img(a), img(a > 0));
      line_out("usage_flag", img(a), img(a /= 0));
      line_out("flow_adjust", img(a + 2), img(flow_adjust(a + 2)));
      line_out("flow_adjust", img(a + 7), img(flow_adjust(a + 7)));
    end loop;
    for b in 0 to 1 loop
      line_out("mode_code", img(b), img(2 - b));
    end loop;
    for i in families'range loop
      line_out("const_two", fam(i), "2");
      line_out("const_one_a", fam(i), "1");
      line_out("const_one_b", fam(i), "1");
    end loop;
    for k in -2 to 9 loop
      for m in 2 to 4 loop
        line_out("code_vector", args((k, m)), code_text(code_vector(k, m)));
      end loop;
    end loop;
    -- Operation flags: none, each alone, every pair, other values.
    f := (others => 0);
    line_out("flag_count", flags_text(f), img(flag_count(f)));
    line_out("op_code", flags_text(f), code_text(operation_code(f)));
    for k in 1 to 18 loop
      for j in k to 18 loop
        f := (others => 0);
        f(k) := 1;
        f(j) := 1;
        line_out("flag_count", flags_text(f), img(flag_count(f)));
        line_out("op_code", flags_text(f), code_text(operation_code(f)));
      end loop;
      for v in -1 to 2 loop
        f := (others => 0);
        f(k) := v;
        if k < 18 then f(k + 1) := 1 - v; end if;
        line_out("flag_count", flags_text(f), img(flag_count(f)));
        line_out("op_code", flags_text(f), code_text(operation_code(f)));
      end loop;
    end loop;
    -- Adder-stage records and the delay rule.
    for p1 in 0 to 2 loop
      for p2 in 0 to 1 loop
        for p3 in 0 to 2 loop
          for i in families'range loop
            for u in 0 to 3 loop
              for j in formats'range loop
                if p1 /= 2 or (p2 = 0 and i < 3) then
                  r := adder_stage_record(p1, p2, p3, fam(i), u, formats(j).w, formats(j).fw);
                  line_out("adder_stage", img(p1) & " " & img(p2) & " " & img(p3) & " " & fam(i) & " "
                           & args((u, formats(j).w, formats(j).fw)), image(r));
                  if p2 = 1 and u < 2 then
                    line_out("delay_rule", record_text(r) & " " & img(formats(j).fw),
                             img(delay_rule(r, formats(j).fw)));
                    line_out("fma_delay", record_text(r) & " " & img(formats(j).fw), img(fma_delay(r)));
                  end if;
                end if;
              end loop;
            end loop;
          end loop;
        end loop;
      end loop;
    end loop;
    for u in -1 to 3 loop
      for fw in 14 to 17 loop
        line_out("adder_class", args((u, fw)), img(adder_class(u, fw)));
      end loop;
    end loop;

    ---------------------------------------------------------------------------
    -- Sizing, conversions and multiplier latency.
    for a in -1 to 70 loop
      for c in -1 to 3 loop
        if (a + c) mod 3 = 0 then
          line_out("shift_bits", args((a, 40 - a, c)) & " 1", img(shift_bits(a, 40 - a, c, true)));
          line_out("shift_bits", args((a, 40 - a, c)) & " 0", img(shift_bits(a, 40 - a, c, false)));
        end if;
      end loop;
      line_out("half_levels", img(a), img(half_levels(a)));
      line_out("levels_x", args((2, a, 70 - a, a mod 7)), img(levels_x(2, a, 70 - a, a mod 7)));
      line_out("levels_y", args((2, a, 70 - a, a mod 7)), img(levels_y(2, a, 70 - a, a mod 7)));
      line_out("levels_x", args((3, a, 1, 0)), img(levels_x(3, a, 1, 0)));
      line_out("two_distance", args((a, 60 - a)), img(two_distance(a, 60 - a)));
      for c in 0 to 2 loop
        line_out("normaliser", args((a, c)), image(normaliser_record(a, c)));
      end loop;
      line_out("shifter", args((a, a + 2, a + 2, 2)), image(shifter_record(a, a + 2, a + 2, 2)));
      line_out("shifter", args((a, a + 3, a + 2, a mod 4)), image(shifter_record(a, a + 3, a + 2, a mod 4)));
      line_out("shifter", args((a, 5, 5, -1)), image(shifter_record(a, 5, 5, -1)));
      for mode in 1 to 4 loop
        line_out("fixed_to_float", args((a, mode)), img(fixed_to_float(a, mode)));
      end loop;
    end loop;
    for i in formats'range loop
      for j in formats'range loop
        line_out("float_to_fixed", args((formats(i).w, formats(i).fw, formats(j).w, formats(j).fw)),
                 img(float_to_fixed(formats(i).w, formats(i).fw, formats(j).w, formats(j).fw)));
        line_out("float_to_float", args((formats(i).w, formats(i).fw, formats(j).w, formats(j).fw)),
                 img(float_to_float(formats(i).w, formats(i).fw, formats(j).w, formats(j).fw)));
      end loop;
    end loop;
    for i in families'range loop
      for u in 0 to 3 loop
        for wa in 10 to 64 loop
          if (wa + u) mod 6 = 0 then
            for wb in 14 to 20 loop
              line_out("mult_kind", fam(i) & " " & args((u, wa, wb, 2 * wa + wb - 40)),
                       img(multiplier_kind(fam(i), u, wa, wb, 2 * wa + wb - 40)));
              line_out("mult_latency", fam(i) & " " & args((u, wa, wb, 2 * wa + wb - 40, wa mod 2)),
                       img(mult_latency(fam(i), u, wa, wb, 2 * wa + wb - 40, wa mod 2 = 1)));
            end loop;
          end if;
        end loop;
      end loop;
    end loop;

    ---------------------------------------------------------------------------
    -- Reciprocal and reciprocal square root.
    for op in 22 to 32 loop
      line_out("recip_k", args((32, 24, op)), img(recip_k(32, 24, op)));
      line_out("alignment", args((op, 7, 28)), img(plus_one_alignment(op, 7, 28)));
      line_out("add_width", args((op, 17, 37, 22, 13)), img(add_data_width(op, 17, 37, 22, 13)));
      line_out("delay_adjust", img(op), img(sqrt_delay_adjust(op)));
      line_out("output_stage", img(op), "1");
    end loop;
    for j in formats'range loop
      line_out("recip_m", args((formats(j).w, formats(j).fw)), img(recip_m(formats(j).w, formats(j).fw)));
      for op in 0 to 1 loop
        lat := 23 + 8 * op;
        line_out("recip_k", args((formats(j).w, formats(j).fw, lat)), img(recip_k(formats(j).w, formats(j).fw, lat)));
        line_out("m_width", args((formats(j).w, formats(j).fw, lat)),
                 img(recip_m_width(formats(j).w, formats(j).fw, lat)));
        line_out("msbs_width", args((formats(j).w, formats(j).fw, lat)),
                 img(msbs_width(formats(j).w, formats(j).fw, lat)));
        line_out("est_width", args((formats(j).w, formats(j).fw, lat)),
                 img(initial_est_width(formats(j).w, formats(j).fw, lat)));
        line_out("sqrt_widths", args((formats(j).w, formats(j).fw, lat)),
                 image(sqrt_width_record(formats(j).w, formats(j).fw, lat)));
        for i in families'range loop
          for u in 0 to 3 loop
            if j < 4 or u = 1 then
              line_out("estimate", fam(i) & " " & args((u, formats(j).w, formats(j).fw, lat)),
                       img(estimate_latency(fam(i), u, formats(j).w, formats(j).fw, lat)));
              line_out("table_stage", fam(i) & " " & args((u, formats(j).w, formats(j).fw, lat)),
                       img(table_stage_latency(fam(i), u, formats(j).w, formats(j).fw, lat)));
              for ck in 0 to 1 loop
                if ck = 0 or (u = 2 and i < 3) then
                  line_out("sqrt_chain", fam(i) & " " & args((u, formats(j).w, formats(j).fw, ck, lat)),
                           img(sqrt_chain_latency(fam(i), u, formats(j).w, formats(j).fw, ck = 1, lat)));
                  line_out("correction", fam(i) & " " & args((u, formats(j).w, formats(j).fw, ck, lat)),
                           img(correction_latency(fam(i), u, formats(j).w, formats(j).fw, ck = 1, lat)));
                  line_out("refinement", fam(i) & " " & args((u, formats(j).w, formats(j).fw, ck, lat)),
                           img(refinement_latency(fam(i), u, formats(j).w, formats(j).fw, ck = 1, lat)));
                  line_out("postprocessing", fam(i) & " " & args((u, formats(j).w, formats(j).fw, ck, lat)),
                           img(postprocessing_latency(fam(i), u, formats(j).w, formats(j).fw, ck = 1, lat)));
                end if;
              end loop;
              line_out("recip_total", fam(i) & " " & args((u, formats(j).w, formats(j).fw, lat)),
                       img(reciprocal_latency(fam(i), u, formats(j).w, formats(j).fw, lat)));
            end if;
          end loop;
        end loop;
      end loop;
    end loop;

    ---------------------------------------------------------------------------
    -- Multiply.
    for i in families'range loop
      for a in 0 to 3 loop
        for u in 0 to 4 loop
          for j in formats'range loop
            line_out("structure", fam(i) & " " & args((a, u, formats(j).w, formats(j).fw)),
                     img(structure_code(fam(i), a, u, formats(j).w, formats(j).fw)));
            line_out("mult_config", fam(i) & " " & args((a, u, formats(j).w, formats(j).fw)),
                     image(multiplier_config(fam(i), a, u, formats(j).w, formats(j).fw)));
            line_out("mult_class", fam(i) & " " & args((a, u, formats(j).w, formats(j).fw)),
                     img(multiplier_class(fam(i), a, u, formats(j).w, formats(j).fw)));
            line_out("multiply_record", fam(i) & " " & args((a, u, formats(j).w, formats(j).fw)),
                     image(multiply_latency_record(fam(i), a, u, formats(j).w, formats(j).fw)));
            line_out("multiply", args((formats(j).w, formats(j).fw)) & " " & fam(i) & " " & args((a, u)),
                     img(multiply_latency(formats(j).w, formats(j).fw, fam(i), a, u)));
          end loop;
        end loop;
      end loop;
      for fw in 0 to 200 loop
        if fw mod 5 = 0 or fw = 69 or fw = 68 or fw = 191 or fw = 192 or fw = 24 then
          line_out("mult_config", fam(i) & " " & args((1, 0, 40, fw)), image(multiplier_config(fam(i), 1, 0, 40, fw)));
          line_out("mult_config", fam(i) & " " & args((1, 2, 40, fw)), image(multiplier_config(fam(i), 1, 2, 40, fw)));
          line_out("mult_config", fam(i) & " " & args((1, 1, 40, fw)), image(multiplier_config(fam(i), 1, 1, 40, fw)));
        end if;
      end loop;
      for u in -1 to 4 loop
        line_out("xmult_type", img(53) & " " & fam(i) & " " & img(u), img(xmult_type(53, fam(i), u)));
        line_out("xmult_type", img(24) & " " & fam(i) & " " & img(u), img(xmult_type(24, fam(i), u)));
      end loop;
    end loop;

    ---------------------------------------------------------------------------
    -- Logarithm sizing.
    for j in formats'range loop
      line_out("log_iterations", args((formats(j).w, formats(j).fw)), img(iterations(formats(j).w, formats(j).fw)));
      line_out("log_alphas", args((formats(j).w, formats(j).fw)), join(alphas(formats(j).w, formats(j).fw)));
      line_out("ln2_adjust", args((formats(j).w, formats(j).fw)), img(ln2_width_adjust(formats(j).w, formats(j).fw)));
      line_out("ln2_width", args((formats(j).w, formats(j).fw)),
               img(formats(j).w + 1 - ln2_width_adjust(formats(j).w, formats(j).fw)));
      for k in alpha_cases'range loop
        a9 := alpha_cases(k);
        line_out("log_e", args((formats(j).w, formats(j).fw)) & " " & alpha_text(a9),
                 img(error_guard(formats(j).w, formats(j).fw, a9)));
        line_out("log_g", args((formats(j).w, formats(j).fw)) & " " & alpha_text(a9),
                 img(guard_width(formats(j).w, formats(j).fw, a9)));
        line_out("log_g2", args((formats(j).w, formats(j).fw)) & " " & alpha_text(a9),
                 img(guard_width(formats(j).w, formats(j).fw, a9) + 2));
        line_out("sq_in_guard", args((formats(j).w, formats(j).fw)) & " " & alpha_text(a9),
                 img(sq_in_guard(formats(j).w, formats(j).fw)));
        line_out("hp_sq_out_guard", args((formats(j).w, formats(j).fw)) & " " & alpha_text(a9),
                 img(hp_sq_out_guard(formats(j).w, formats(j).fw)));
        line_out("az_guard", args((formats(j).w, formats(j).fw)) & " " & alpha_text(a9),
                 img(az_guard(formats(j).w, formats(j).fw)));
        for n in 0 to 7 loop
          if n = 0 or n = 1 or n = 3 or n = 6 or (n = 7 and k = 7) then
            line_out("log_s", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9),
                     img(retired(formats(j).w, formats(j).fw, n, a9)));
            line_out("log_w1", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9),
                     img(width_1(formats(j).w, formats(j).fw, n, a9)));
            line_out("log_w2", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9),
                     img(width_2(formats(j).w, formats(j).fw, n, a9)));
            line_out("log_w3", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9),
                     img(width_3(formats(j).w, formats(j).fw, n, a9)));
            line_out("log_fw_s", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9),
                     img(formats(j).fw - retired(formats(j).w, formats(j).fw, n, a9)));
            line_out("log_w4", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9),
                     img(width_4(formats(j).w, formats(j).fw, n, a9)));
            line_out("log_w4b", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9),
                     img(width_4(formats(j).w, formats(j).fw, n, a9)));
            line_out("log_2s_fw", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9),
                     img(2 * retired(formats(j).w, formats(j).fw, n, a9) - formats(j).fw));
            line_out("log_w4_fw_s", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9),
                     img(width_4(formats(j).w, formats(j).fw, n, a9) + formats(j).fw
                         - retired(formats(j).w, formats(j).fw, n, a9)));
            line_out("log_g2n", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9),
                     img(guard_width(formats(j).w, formats(j).fw, a9) + 2));
            line_out("log_stage_widths", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9),
                     join(stage_width_vector(formats(j).w, formats(j).fw, n, a9)) & " ?");
            sw := stage_width_vector(formats(j).w, formats(j).fw, n, a9);
            line_out("log_stage0", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9), img(sw(0)));
            line_out("log_stage1", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9), img(sw(1)));
            line_out("log_stage4", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9), img(sw(4)));
            line_out("log_stage5", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9), img(sw(5)));
            line_out("log_stage6", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9), img(sw(6)));
            itr := iteration_records(formats(j).w, formats(j).fw, n, a9);
            line_out("log_table", args((formats(j).w, formats(j).fw, n)) & " " & alpha_text(a9), image(itr));
          end if;
        end loop;
      end loop;
    end loop;
    for a in -3 to 3 loop
      line_out("log_sub", args((a, 2 * a + 1)), img(a - (2 * a + 1)));
      line_out("log_sum3", args((a, 5, -2 * a)), img(a + 5 - 2 * a));
    end loop;

    ---------------------------------------------------------------------------
    -- Logarithm latency.
    for l in 0 to 3 loop
      for x in 40 to 52 loop
        line_out("adder_latency", "generic " & args((l, x)), img(adder_latency(l, x)));
        line_out("adder_latency_plus", "generic " & args((l, x)), img(adder_latency_plus(l, x)));
        line_out("adder_latency_zero", "generic " & args((l, x)), "1");
      end loop;
      line_out("fabric_adder", img(l), img(l < 2));
      for j in formats'range loop
        for z in 22 to 31 loop
          for a in 16 to 19 loop
            if (z + a) mod 3 = 0 then
              line_out("log_big", args((formats(j).w, formats(j).fw, l, a, z)),
                       img(big_product(formats(j).w, formats(j).fw, l, a, z)));
              line_out("log_spare", args((formats(j).w, formats(j).fw, l, a, z)),
                       img(spare_adder(formats(j).w, formats(j).fw, l, a, z)));
            end if;
          end loop;
        end loop;
      end loop;
    end loop;
    for b in 0 to 1 loop
      line_out("log_goal", img(b), img(b = 0));
    end loop;
    for x in 0 to 70 loop
      line_out("shift_levels", img(x), img(shift_levels(x)));
    end loop;
    for i in families'range loop
      for l in 0 to 3 loop
        for j in formats'range loop
          if j < 4 or l = 2 then
            a9 := alphas(formats(j).w, formats(j).fw);
            lat := iterations(formats(j).w, formats(j).fw);
            itr := iteration_records(formats(j).w, formats(j).fw, lat, a9);
            for it in 0 to lat - 1 loop
              line_out("log_iteration", fam(i) & " " & args((l, formats(j).w, formats(j).fw)) & " " & alpha_text(a9)
                       & " " & img(formats(j).fw + 1) & " " & table_text(formats(j).w, formats(j).fw, lat, a9) & " "
                       & img(it),
                       img(iteration_latency(fam(i), l, formats(j).w, formats(j).fw, a9, formats(j).fw + 1,
                                             itr.table, it)));
              if it > 0 then
                line_out("log_later_iteration", fam(i) & " " & args((l, formats(j).w, formats(j).fw)) & " "
                         & table_text(formats(j).w, formats(j).fw, lat, a9) & " " & img(it),
                         img(later_iteration_latency(fam(i), l, formats(j).w, formats(j).fw, itr.table, it)));
              end if;
            end loop;
            line_out("log_rr", fam(i) & " " & args((l, formats(j).w, formats(j).fw)) & " " & alpha_text(a9) & " "
                     & args((lat, formats(j).fw + 1)),
                     img(range_reduction_latency(fam(i), l, formats(j).w, formats(j).fw, a9, lat, formats(j).fw + 1)));
            line_out("log_sq", fam(i) & " " & args((l, formats(j).w, formats(j).fw, 90)) & " " & alpha_text(a9) & " "
                     & img(lat),
                     img(squarer_latency(fam(i), l, formats(j).w, formats(j).fw, 90, a9, lat)));
            line_out("log_fa", fam(i) & " " & args((l, formats(j).w, formats(j).fw, formats(j).w)),
                     img(final_adder_latency(fam(i), l, formats(j).w, formats(j).fw, formats(j).w)));
            line_out("log_one_a", fam(i) & " " & args((l, formats(j).w, formats(j).fw)), "1");
            line_out("log_latency", fam(i) & " " & args((l, formats(j).w, formats(j).fw)),
                     img(log_latency(fam(i), l, formats(j).w, formats(j).fw)));
          end if;
        end loop;
      end loop;
    end loop;
    line_out("log_one_b", alpha_text(ALPHA_SINGLE), "1");
    line_out("log_one_c", "", "1");

    ---------------------------------------------------------------------------
    -- Exponential.
    line_out("exp_consts_single", "", image(constants_record(8, 23, 10, 3)));
    line_out("exp_consts_double", "", image(constants_record(11, 52, 9, 4)));
    for e in 5 to 12 loop
      line_out("exp_consts_of", args((e, 4 * e + 1, e + 1, e mod 5)),
               image(constants_record(e, 4 * e + 1, e + 1, e mod 5)));
      line_out("exp_widths", args((e, 4 * e + 1, e + 1, e mod 5)), join(exp_width_record(e, 4 * e + 1, e + 1, e mod 5))
               & " ?");
    end loop;
    line_out("exp_widths", args((11, 52, 9, 4)), join(exp_width_record(11, 52, 9, 4)) & " ?");
    for j in formats'range loop
      line_out("exp_consts", args((formats(j).w, formats(j).fw)), image(exp_constants(formats(j).w, formats(j).fw)));
    end loop;
    for b in 0 to 3 loop
      line_out("e2a_delay", img(b mod 2) & " " & img(b / 2), img(e2a_delay(b mod 2 = 1, b / 2 = 1)));
    end loop;
    for l in -1 to 4 loop
      line_out("exp_adder", img(l), image_exp_adder(exp_adder_stage(l)));
    end loop;
    for i in families'range loop
      for l in 0 to 3 loop
        for f23 in 22 to 53 loop
          if f23 = 22 or f23 = 23 or f23 = 52 or f23 = 53 then
            for b in 0 to 3 loop
              line_out("exp_table_stage", fam(i) & " " & img(l) & " exp_lut_stage " & args((f23, b mod 2, b / 2)),
                       img(table_stage(fam(i), l, "exp_lut_stage", f23, b mod 2 = 1, b / 2 = 1)));
              line_out("exp_table_stage", fam(i) & " " & img(l) & " exp_zm1 " & args((f23, b mod 2, b / 2)),
                       img(table_stage(fam(i), l, "exp_zm1", f23, b mod 2 = 1, b / 2 = 1)));
            end loop;
            for d in 0 to 1 loop
              line_out("exp_zm1_delay", fam(i) & " " & args((l, 11, f23, 4, 9, d)),
                       img(e2zmzm1_delay(fam(i), l, 11, f23, 4, 9, d = 1)));
            end loop;
          end if;
        end loop;
        line_out("exp_table_stage", fam(i) & " " & img(l) & " other_key " & args((23, 0, 0)),
                 img(table_stage(fam(i), l, "other_key", 23, false, false)));
        for j in formats'range loop
          if j < 4 or l = 3 then
            for x in 0 to 1 loop
              line_out("exp_stages", fam(i) & " " & args((l, x * 5, formats(j).w, formats(j).fw)),
                       join(stage_vector(fam(i), l, x * 5, formats(j).w, formats(j).fw)));
              line_out("exp_latency", fam(i) & " " & args((l, x * 5, formats(j).w, formats(j).fw)),
                       img(exp_latency(fam(i), l, x * 5, formats(j).w, formats(j).fw)));
            end loop;
          end if;
        end loop;
      end loop;
    end loop;

    ---------------------------------------------------------------------------
    -- Fused multiply-add and accumulator.
    for i in families'range loop
      for l in 0 to 3 loop
        line_out("fma_slices", fam(i) & " " & img(l), img(fma_slices(fam(i), l)));
        for j in formats'range loop
          line_out("fma_adder_stage", "0 1 1 " & fam(i) & " " & args((l, formats(j).w, formats(j).fw)),
                   image(adder_stage_record(0, 1, 1, fam(i), l, formats(j).w, formats(j).fw, true)));
          line_out("fma_adder_stage", "1 0 " & img(l mod 3) & " " & fam(i) & " " & args((l, formats(j).w, formats(j).fw)),
                   image(adder_stage_record(1, 0, l mod 3, fam(i), l, formats(j).w, formats(j).fw, true)));
          line_out("fma_multiplier", fam(i) & " " & args((l, formats(j).w, formats(j).fw)),
                   img(fma_multiplier_latency(fam(i), l, formats(j).fw)));
          line_out("fma_adder", fam(i) & " " & args((l, formats(j).w + formats(j).fw, 2 * formats(j).fw - 1, 0, 0)),
                   img(fma_adder_latency(fam(i), l, formats(j).w + formats(j).fw, 2 * formats(j).fw - 1)));
          line_out("fma_adder_b", fam(i) & " " & args((l, formats(j).w + formats(j).fw, 2 * formats(j).fw - 1,
                                                        formats(j).w, formats(j).fw)),
                   img(fma_adder_latency(fam(i), l, formats(j).w + formats(j).fw, 2 * formats(j).fw - 1)));
          line_out("fma_latency", fam(i) & " " & args((l, formats(j).w, formats(j).fw)),
                   img(fma_latency(fam(i), l, formats(j).w, formats(j).fw)));
        end loop;
      end loop;
    end loop;
    for u in 0 to 3 loop
      for x in 14 to 17 loop
        line_out("fma_class", args((u, x)), img(fma_adder_class(u, x)));
        line_out("fma_class", args((u, x + 58)), img(fma_adder_class(u, x + 58)));
      end loop;
    end loop;
    for a in -2 to 2 loop
      line_out("greater_one", img(a), img(a > 1));
      line_out("fma_diff", args((a, 3)), img(a - 3 + 1));
      line_out("fma_twice", args((7, a + 20)), img(2 * (a + 20) - 1));
    end loop;
    for i in 0 to 3 loop
      for l in 0 to 3 loop
        for o in 1 to 2 loop
          for k in 0 to 11 loop
            -- (am, im, lsb, rw, rfw) of a few accumulator shapes.
            for s in 0 to 1 loop
              cfg.acc1 := 20 + 11 * k mod 70;     -- am
              cfg.acc2 := cfg.acc1 - 3 + 5 * s;   -- im (above am for s = 1 and k even)
              cfg.acc3 := -30 + 7 * k;          -- lsb
              -- Result formats whose adders sit on both sides of the
              -- 49-bit boundary of the adder latency.
              case k mod 4 is
                when 0 => cfg.rw := 32; cfg.rfw := 24;
                when 1 => cfg.rw := 64; cfg.rfw := 53;
                when 2 => cfg.rw := 20; cfg.rfw := 11;
                when others => cfg.rw := 56 + i mod 2; cfg.rfw := 47 + i mod 2;
              end case;
              if not (l = 0 and o = 2 and cfg.acc1 + 3 <= cfg.acc3) then
                line_out("acc_segments", fam(i) & " " & args((l, o, cfg.acc2, cfg.acc1, cfg.acc3, cfg.rw, cfg.rfw)),
                         image(segment_record(fam(i), l, o, cfg.acc2, cfg.acc1, cfg.acc3, cfg.rw, cfg.rfw)));
                line_out("acc_stages", fam(i) & " " & args((l, o, 32, 24, cfg.acc1, cfg.acc2, cfg.acc3, cfg.rw, cfg.rfw)),
                         join(acc_stage_vector(fam(i), l, o, 32, 24, cfg.acc1, cfg.acc2, cfg.acc3, cfg.rw, cfg.rfw)));
                line_out("acc_latency", fam(i) & " " & args((l, o, 32, 24, cfg.acc1, cfg.acc2, cfg.acc3, cfg.rw, cfg.rfw)),
                         img(acc_latency(fam(i), l, o, 32, 24, cfg.acc1, cfg.acc2, cfg.acc3, cfg.rw, cfg.rfw)));
              end if;
            end loop;
          end loop;
        end loop;
      end loop;
    end loop;

    ---------------------------------------------------------------------------
    -- Add/subtract and the mode-2 adder record.
    for i in families'range loop
      for u in -1 to 3 loop
        for j in formats'range loop
          line_out("slice_adder", fam(i) & " " & args((u, formats(j).w, formats(j).fw)),
                   img(slice_adder(fam(i), u, formats(j).w, formats(j).fw)));
          line_out("addsub", fam(i) & " " & args((u, formats(j).w, formats(j).fw)),
                   img(addsub_latency(fam(i), u, formats(j).w, formats(j).fw)));
          for cc in 0 to 3 loop
            line_out("mode2_adder", fam(i) & " " & args((u, 1, 0, cc mod 2, cc / 2, formats(j).w, formats(j).fw)),
                     image(mode2_adder(fam(i), u, 1, 0, cc mod 2, cc / 2, formats(j).w, formats(j).fw)));
          end loop;
        end loop;
      end loop;
    end loop;
    ---------------------------------------------------------------------------
    -- Latency dispatcher and full latency.
    for k in ops'range loop
      for i in families'range loop
        for u in 0 to 3 loop
          f := (others => 0);
          f(ops(k)(1)) := 1;
          if ops(k)(2) /= 0 then f(ops(k)(2)) := 1; end if;
          cfg.flags := f;
          cfg.code := operation_code(f);
          cfg.mode := 1 + pick(2);
          cfg.usage := u;
          lat := pick(4);
          if lat = 3 then lat := 2 + pick(formats'length - 2); end if;
          cfg.w1 := formats(lat).w; cfg.fw1 := formats(lat).fw;
          cfg.w2 := cfg.w1; cfg.fw2 := cfg.fw1; cfg.w3 := cfg.w1; cfg.fw3 := cfg.fw1;
          if pick(3) = 0 then
            cfg.rw := formats(pick(formats'length)).w; cfg.rfw := formats(pick(formats'length)).fw;
          else
            cfg.rw := cfg.w1; cfg.rfw := cfg.fw1;
          end if;
          if ops(k)(1) = 7 then cfg.w1 := 8 + 8 * pick(8); cfg.fw1 := pick(4); end if;
          if ops(k)(1) = 8 then cfg.rw := 8 + 8 * pick(8); cfg.rfw := pick(4); end if;
          -- The accumulator's result format is its operand's.
          if ops(k)(1) >= 17 then cfg.rw := cfg.w1; cfg.rfw := cfg.fw1; end if;
          cfg.exp_select := pick(3) - 1;
          cfg.spare := pick(100);
          cfg.acc1 := 10 + pick(60);           -- accumulator MSB
          cfg.acc2 := cfg.acc1 - pick(12);       -- input MSB
          cfg.acc3 := -40 + pick(40);          -- LSB
          cfg.flow_mode := 1 + pick(4);
          if pick(10) = 0 then cfg.flow_mode := 5 * pick(2); end if;
          -- With the full pipeline requested, the dispatcher's result is
          -- the datapath latency, which a register pattern must fit.
          cfg.requested := 1000;
          dispatch_lines(fam(i), cfg, lat);
          cfg.requested := fixed_requests(pick(fixed_requests'length));
          dispatch_lines(fam(i), cfg, unused);
          if lat >= 0 and lat <= 30 then
            cfg.requested := patterns(pick(patterns'length));
            dispatch_lines(fam(i), cfg, unused);
          end if;
        end loop;
      end loop;
    end loop;
    -- Codes that disagree with the flags, and codes of metavalues.
    for k in 0 to 59 loop
      f := (others => 0);
      f(1 + pick(18)) := 1;
      cfg.flags := f;
      cfg.code := code_vector(pick(8), 3);
      if k mod 10 = 0 then cfg.code(pick(3)) := 'X'; end if;
      if k mod 10 = 5 then cfg.code := "UUU"; end if;
      cfg.mode := 1 + pick(2);
      cfg.usage := pick(4);
      cfg.w1 := 32; cfg.fw1 := 24; cfg.rw := 32; cfg.rfw := 24;
      cfg.requested := 1000;
      cfg.flow_mode := 2;
      dispatch_lines(fam(pick(families'length)), cfg, unused);
    end loop;

    for a in -1 to 40 loop
      line_out("fw_plus_four_a", args((a * 3, a)), img(a + 4));
      line_out("fw_plus_four_b", args((a * 3, a)), img(a + 4));
    end loop;
    wait;
  end process;
end architecture;
