-- Reciprocal (operation 23) and reciprocal square root (31): widths and
-- latency.
use work.v2_out.all;
use work.v2_fp_base.all;

package v2_fp_recip is
  impure function recip_k(w, fw, op : integer) return integer;
  function recip_m(w, fw : integer) return integer;
  impure function recip_m_width(w, fw, op : integer) return integer;
  function sqrt_delay_adjust(op : integer) return integer;
  impure function plus_one_alignment(op, k, mw : integer) return integer;
  impure function add_data_width(op, a, b, c, d : integer) return integer;
  impure function estimate_latency(family : string; u, w, fw, op : integer) return integer;
  impure function table_stage_latency(family : string; u, w, fw, op : integer) return integer;
  function msbs_width(w, fw, op : integer) return integer;
  function initial_est_width(w, fw, op : integer) return integer;
  subtype width_record is int_vector(0 to 32);
  impure function sqrt_width_record(w, fw, op : integer) return width_record;
  function image(r : width_record) return string;
  impure function sqrt_chain_latency(family : string; u, w, fw : integer; check : boolean; op : integer)
    return integer;
  impure function correction_latency(family : string; u, w, fw : integer; check : boolean; op : integer)
    return integer;
  impure function refinement_latency(family : string; u, w, fw : integer; check : boolean; op : integer)
    return integer;
  impure function postprocessing_latency(family : string; u, w, fw : integer; check : boolean; op : integer)
    return integer;
  impure function reciprocal_latency(family : string; u, w, fw, op : integer) return integer;
end package;

package body v2_fp_recip is
  impure function recip_k(w, fw, op : integer) return integer is
  begin
    if op /= 23 and op /= 31 then
      rep(2, lit("fp.recip_k.op", 43) & img(op));
      return 0;
    end if;
    if is_single(w, fw) then return 7; end if;
    if is_double(w, fw) then
      if op = 23 then return 15; end if;
      return 14;
    end if;
    return 0;
  end function;

  function recip_m(w, fw : integer) return integer is
  begin
    if is_single(w, fw) then return 3; end if;
    if is_double(w, fw) then return 7; end if;
    return 0;
  end function;

  impure function recip_m_width(w, fw, op : integer) return integer is
  begin
    if op = 23 then return recip_k(w, fw, op) + 1; end if;
    if op = 31 then return 4 * recip_k(w, fw, op); end if;
    rep(2, lit("fp.recip_m_width.op", 47) & img(op));
    return 0;
  end function;

  function sqrt_delay_adjust(op : integer) return integer is
  begin
    if op = 31 then return 1; end if;
    return 0;
  end function;

  impure function plus_one_alignment(op, k, mw : integer) return integer is
  begin
    if op = 23 then return k - 2; end if;
    if op = 31 then return mw; end if;
    rep(2, lit("fp.alignment.op", 75) & img(op));
    return 0;
  end function;

  impure function add_data_width(op, a, b, c, d : integer) return integer is
  begin
    if op = 23 then return a + b + c + 1; end if;
    if op = 31 then return a + d; end if;
    rep(2, lit("fp.add_width.op", 71) & img(op));
    return 0;
  end function;

  function uf(u : integer) return integer is
  begin
    return b2i(u /= 0);
  end function;

  impure function estimate_latency(family : string; u, w, fw, op : integer) return integer is
    variable k, m : integer;
  begin
    k := recip_k(w, fw, op);
    m := recip_m(w, fw);
    return mg(family, k + (2 * m - k + 3) + 1, 1, 2 * m + 3, 1, uf(u), uf(u)) + 1;
  end function;

  impure function table_stage_latency(family : string; u, w, fw, op : integer) return integer is
    variable k, e, l1, l2 : integer;
  begin
    k := recip_k(w, fw, op);
    e := estimate_latency(family, u, w, fw, op);
    l1 := mg(family, k + 1, 1, k + 1, 1, uf(u), uf(u));
    l2 := mg(family, k + 3, 0, k + 2, 0, uf(u), 0);
    return l1 + 1 + l2 + 1 + e;
  end function;

  function msbs_width(w, fw, op : integer) return integer is
  begin
    if is_double(w, fw) and op = 31 then return 9; end if;
    return 0;
  end function;

  function initial_est_width(w, fw, op : integer) return integer is
  begin
    if is_double(w, fw) and op = 31 then return 17; end if;
    return 0;
  end function;

  impure function sqrt_width_record(w, fw, op : integer) return width_record is
    variable est, k, mw : integer;
  begin
    est := initial_est_width(w, fw, op);
    k := recip_k(w, fw, op);
    mw := recip_m_width(w, fw, op);
    return (est + 1, est + 1, 35,
            25, k + 2, 41,
            25, est + 1, 1,
            35, 35, 1,
            69, k + 2, 85,
            73, 35, 1,
            59, 59, 119,
            73, k + 2, 89,
            59, 59, 119,
            59, k + 2, 76,
            57, mw + 1, mw + 58);
  end function;

  function image(r : width_record) return string is
  begin
    return join(r) & " " & UNKNOWN;
  end function;

  impure function sqrt_chain_latency(family : string; u, w, fw : integer; check : boolean; op : integer)
    return integer is
    variable r : width_record;
    variable sum : integer := 0;
  begin
    r := sqrt_width_record(w, fw, op);
    if op = 31 and is_double(w, fw) then
      for i in 0 to 10 loop
        sum := sum + mult_latency(family, u, r(3 * i), r(3 * i + 1), r(3 * i + 2), check);
      end loop;
      return 2 + sum + 1;
    end if;
    return 0;
  end function;

  impure function correction_latency(family : string; u, w, fw : integer; check : boolean; op : integer)
    return integer is
    variable k : integer;
  begin
    k := recip_k(w, fw, op);
    return mult_latency(family, u, fw + 1, k + 2, fw + k + 3, check);
  end function;

  impure function refinement_latency(family : string; u, w, fw : integer; check : boolean; op : integer)
    return integer is
    variable k, t, l1, l2, l3 : integer;
  begin
    k := recip_k(w, fw, op);
    t := b2i(op = 31);
    if op = 23 then
      l1 := mult_latency(family, u, k + 2, k + 1, 2 * k + 3, check);
      l2 := mult_latency(family, u, k + 2, k + 1, 3 * k + 1, check);
      l3 := mult_latency(family, u, k + 1, k + 1, 3 * k + 2, check);
    else
      l1 := mg(family, k + 1, 0, k + 1, 0, uf(u), 1);
      l2 := mult_latency(family, u, k + 3, k + 1, 3 * k + 3, check);
      l3 := mult_latency(family, u, k + 4, k + 1, 3 * k + 5, check);
    end if;
    return l1 + l2 + l3 + 1 + t;
  end function;

  impure function postprocessing_latency(family : string; u, w, fw : integer; check : boolean; op : integer)
    return integer is
    variable k, mw, a, aw : integer;
  begin
    k := recip_k(w, fw, op);
    mw := recip_m_width(w, fw, op);
    a := plus_one_alignment(op, k, mw);
    aw := add_data_width(op, mw + 1, fw - k - 1, 4 * k - fw + a + 2, a);
    if op = 23 then return mult_latency(family, u, 3 * k + 2, mw + 1, aw, check); end if;
    if op = 31 then return mult_latency(family, u, mw + 1, 3 * k + 2, aw, check); end if;
    rep(2, lit("fp.postprocessing.op", 68) & img(op));
    return 0;
  end function;

  impure function reciprocal_latency(family : string; u, w, fw, op : integer) return integer is
    variable lt, ls, lc, lr, lp : integer;
  begin
    lt := table_stage_latency(family, u, w, fw, op);
    ls := sqrt_chain_latency(family, u, w, fw, false, op);
    lc := correction_latency(family, u, w, fw, false, op);
    lr := refinement_latency(family, u, w, fw, false, op);
    if lc + lr < ls then lr := ls - lc; end if;
    lp := postprocessing_latency(family, u, w, fw, false, op);
    return lt + lc + lr + lp + 1;
  end function;
end package body;
