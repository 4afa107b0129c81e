/*
 * Keeps the PostgreSQL-only server objects as two SQL scripts, returned as string views over raw
 * literals and run through executeNative. serverFunctionsSql holds the helper and stored functions
 * that views and the module's statements call. triggersSql holds the trigger functions and the
 * triggers that bind them. createServerFunctions turns off body checking so functions may name
 * tables created later; createTriggers runs its script as it is. Every CREATE FUNCTION uses OR
 * REPLACE; the CREATE TRIGGER statements do not.
 */
#include "schema/postgres/ServerObjects.h"

#include "platform/db/Database.h"

#include <string>

namespace schema::postgres {

// Returns a view of a literal, valid for the whole run. In the script, ss_list_item gives the n-th
// ';'-separated entry, trimmed of spaces and tabs. It returns NULL for n below 1, a fractional n
// or a blank entry: for 'a; b;;c', n 2 gives 'b' and n 3 gives NULL. ss_age_text subtracts one
// from the year difference while today's month*100+day is below the birth's. sf_xt_checksfzh sums
// the first 17 digits times their weights, takes the sum mod 11 and indexes '10X98765432' from 1,
// so a remainder of 2 demands 'X' in either case.
std::string_view serverFunctionsSql() {
    // ss_hl7_escape replaces the backslash first, so the escapes it adds later are not escaped
    // again. Escaped values hold no raw '^', so the rtrim in ss_hl7_field strips only empty
    // trailing components. sf_ss_esbsmxt picks S15 with action D when the yj_dfssqd row's XMZT00
    // or the surgery's SSZT00 is '3'. Otherwise it picks S13 or S14 with U when CZBZ00 is '1', and
    // S12 with A in every other case. A missing yj_dfssqd row leaves every q field NULL and so
    // gives S12 and Booked.
    return R"SQL(
-- The list and age helpers the views call.
CREATE OR REPLACE FUNCTION ss_list_item(list text, n numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN n < 1 OR n <> trunc(n) THEN NULL ELSE nullif(btrim(split_part(list, ';', n::integer), E' \t'), '') END
$$;

-- The age at the server's date of a birth date 'YYYYMMDD': years ("岁") from
-- one year on, else months ("月"), else days ("天"); NULL for no date.
CREATE OR REPLACE FUNCTION ss_age_text(birth text) RETURNS text LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    today date := ss_oracle.ora_sysdate()::date;
    y integer;
    m integer;
    d integer;
    years integer;
    months integer;
BEGIN
    IF birth IS NULL OR birth !~ '^[0-9]{8}$' THEN RETURN NULL; END IF;
    y := substr(birth, 1, 4)::integer;
    m := substr(birth, 5, 2)::integer;
    d := substr(birth, 7, 2)::integer;
    years := extract(year FROM today)::integer - y
             - CASE WHEN extract(month FROM today) * 100 + extract(day FROM today) < m * 100 + d THEN 1 ELSE 0 END;
    IF years >= 1 THEN RETURN years || '岁'; END IF;
    months := (extract(year FROM today)::integer - y) * 12 + extract(month FROM today)::integer - m
              - CASE WHEN extract(day FROM today) < d THEN 1 ELSE 0 END;
    IF months >= 1 THEN RETURN months || '月'; END IF;
    IF m < 1 OR m > 12 OR d < 1 OR d > extract(day FROM make_date(y, m, 1) + interval '1 month' - interval '1 day') THEN
        RETURN NULL;
    END IF;
    RETURN (today - make_date(y, m, d)) || '天';
END $$;

-- The stored functions the module's statements call. A parameter the
-- statements pass as a number literal is declared numeric: the server
-- converts a quoted literal or an untyped bound value to it, but never a
-- number to text, as Oracle would.

CREATE OR REPLACE FUNCTION sf_xt_getdjsfexist() RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT count(*)::numeric FROM bm_sfbzdj $$;

-- The department's charge level (its hospital's); '0' when it has none.
CREATE OR REPLACE FUNCTION sf_xt_getsfdjbybmbh(department numeric) RETURNS text LANGUAGE sql STABLE AS $$
SELECT coalesce((SELECT nullif(btrim(c.sfbzdj), '') FROM bm_bmbm00 b, xt_yyxx00 c
                 WHERE b.yyid00 = c.yyid00 AND b.bmbh00 = department LIMIT 1), '0')
$$;

-- The drug allergies (kind '0') still in force, joined for display; the
-- records hold no other kinds and none of babies.
CREATE OR REPLACE FUNCTION sf_xt_brgmjl_dzbl(unused text, patient numeric, kind text, infant text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    names text[] := '{}';
    r record;
BEGIN
    IF (nullif(btrim(kind), '') IS NOT NULL AND btrim(kind) <> '0') OR nullif(btrim(infant), '') IS NOT NULL THEN
        RETURN NULL;
    END IF;
    FOR r IN SELECT btrim(ypmc00) AS name FROM yj_brgmjl WHERE brid00 = patient AND coalesce(zcbz00, 'N') = 'N'
             ORDER BY id0000 LOOP
        IF nullif(r.name, '') IS NOT NULL AND NOT r.name = ANY (names) THEN names := names || r.name; END IF;
    END LOOP;
    RETURN nullif(array_to_string(names, ','), '');
END $$;

-- 1 for a valid resident identity number: 18 characters with a valid birth
-- date and the check character of the first 17 digits, or the old 15-digit
-- form with a valid birth date; else 0.
CREATE OR REPLACE FUNCTION sf_xt_checksfzh(number text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    n text := btrim(number);
    weights constant integer[] := ARRAY[7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2];
    total integer := 0;
    k integer;
    birth text;
BEGIN
    IF n ~ '^[0-9]{15}$' THEN
        birth := '19' || substr(n, 7, 6);
    ELSIF n ~ '^[0-9]{17}[0-9Xx]$' THEN
        birth := substr(n, 7, 8);
        FOR k IN 1..17 LOOP total := total + substr(n, k, 1)::integer * weights[k]; END LOOP;
        IF upper(substr(n, 18, 1)) <> substr('10X98765432', total % 11 + 1, 1) THEN RETURN 0; END IF;
    ELSE
        RETURN 0;
    END IF;
    IF substr(birth, 5, 2)::integer NOT BETWEEN 1 AND 12 OR substr(birth, 7, 2)::integer < 1
       OR substr(birth, 7, 2)::integer > extract(day FROM make_date(substr(birth, 1, 4)::integer, substr(birth, 5, 2)::integer, 1)
                                                    + interval '1 month' - interval '1 day') THEN
        RETURN 0;
    END IF;
    RETURN 1;
END $$;

-- '1' for an anaesthesia department, '0' for any other known department,
-- '-1' for an unknown one.
CREATE OR REPLACE FUNCTION sf_ss_getksssmzlb(department numeric) RETURNS text LANGUAGE sql STABLE AS $$
SELECT coalesce((SELECT CASE WHEN coalesce(mzksbz, '0') = '1' THEN '1' ELSE '0' END FROM bm_bmbm00
                 WHERE bmbh00 = department LIMIT 1), '-1')
$$;

-- The entry department's category: the first letter of the creating system.
CREATE OR REPLACE FUNCTION sf_ss_yw0000_srkslb(system_code text) RETURNS text LANGUAGE sql IMMUTABLE AS
$$ SELECT nullif(upper(left(btrim(system_code), 1)), '') $$;

-- Orders of a surgery charged and not reversed, on a side ('0' surgery,
-- '1' anaesthesia, NULL both); item orders belong to the surgery side.
CREATE OR REPLACE FUNCTION ss_unrefunded_charged_orders(surgery numeric, side text) RETURNS integer
LANGUAGE sql STABLE AS $$
SELECT count(*)::integer FROM yj_yw0000 b
WHERE b.xmzt00 IN ('2', '3') AND NOT EXISTS (SELECT 1 FROM yj_yw0000 c WHERE c.cxdjh0 = b.yjdjh0)
  AND CASE side
        WHEN '0' THEN b.yjdjh0 IN (SELECT yjdjh0 FROM ss_ssyjd0 WHERE ssdh00 = surgery AND coalesce(ssmzbz, '0') = '0')
                   OR b.yjdjh0 IN (SELECT yjdjh0 FROM ss_ywmx00 WHERE ssdh00 = surgery)
        WHEN '1' THEN b.yjdjh0 IN (SELECT yjdjh0 FROM ss_ssyjd0 WHERE ssdh00 = surgery AND coalesce(ssmzbz, '0') <> '0')
        ELSE b.yjdjh0 IN (SELECT yjdjh0 FROM ss_ssyjd0 WHERE ssdh00 = surgery)
             OR b.yjdjh0 IN (SELECT yjdjh0 FROM ss_ywmx00 WHERE ssdh00 = surgery)
      END
$$;

-- The fee state of a side: the record's own flag when set to other than
-- '0', else '2' when charged orders of that side remain, else '0'.
CREATE OR REPLACE FUNCTION sf_ss_getfybz(surgery numeric, side numeric) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    anaesthesia boolean := side = 1;
    own text;
    found_row boolean;
BEGIN
    SELECT btrim(CASE WHEN anaesthesia THEN coalesce(mzfybz, '0') ELSE coalesce(ssfybz, '0') END), true
      INTO own, found_row FROM ss_yw0000 WHERE ssdh00 = surgery;
    IF NOT coalesce(found_row, false) THEN RETURN '0'; END IF;
    IF nullif(own, '') IS NOT NULL AND own <> '0' THEN RETURN own; END IF;
    RETURN CASE WHEN ss_unrefunded_charged_orders(surgery, CASE WHEN anaesthesia THEN '1' ELSE '0' END) > 0
                THEN '2' ELSE '0' END;
END $$;

-- The next table order of a theatre on a day.
CREATE OR REPLACE FUNCTION sf_ss_getsstcbyssjh(theatre text, day text, unused text) RETURNS numeric LANGUAGE sql STABLE AS $$
SELECT coalesce(max(sstc00), 0) + 1 FROM ss_yw0000
WHERE ssjh00 = nullif(btrim(theatre), '') AND ssqsrq = nullif(btrim(day), '') AND sszt00 IN ('2', '4')
$$;

-- Whether the operator may see a control of a form: 0 when the operator's
-- last function right for it (of the system or of none; names in any case)
-- hides it, else 1. Arguments: operator, system code, form class, control
-- (named as in earlier versions, which CREATE OR REPLACE must keep).
CREATE OR REPLACE FUNCTION sf_xt_getyhkjqx(a numeric, b text, c text, d text) RETURNS numeric LANGUAGE sql STABLE AS $$
SELECT CASE WHEN (SELECT btrim(sfxs00) FROM xt_gnmkkj
                  WHERE ygbh00 = a AND coalesce(xtdm00, btrim(b)) = btrim(b)
                    AND upper(ctname) = upper(btrim(c)) AND upper(kjname) = upper(btrim(d))
                  ORDER BY id0000 DESC LIMIT 1) = 'N' THEN 0 ELSE 1 END::numeric
$$;

CREATE OR REPLACE FUNCTION sf_ss_getwsfsl(surgery numeric, side numeric, unused numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
SELECT count(*)::numeric FROM ss_ssyjd0 a, yj_yw0000 b
WHERE a.yjdjh0 = b.yjdjh0 AND a.ssdh00 = surgery AND coalesce(a.ssmzbz, '0') = side::text
  AND b.xmzt00 IN ('0', '1')
$$;

-- The earliest surgery date of a stay, over its surgeries not cancelled.
CREATE OR REPLACE FUNCTION sf_ss_getyyssrq(a text, stay numeric, c text, department numeric) RETURNS text LANGUAGE sql STABLE AS $$
SELECT min(coalesce(ssqsrq, sqrq00)) FROM ss_yw0000
WHERE mzzybz = '1' AND zyghid = stay AND coalesce(sszt00, '0') <> '3'
$$;

-- No item carries a no-escort restriction.
CREATE OR REPLACE FUNCTION sf_xt_checkwphzlsfxmxz(a numeric, b numeric, c numeric, d numeric, e text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT NULL::text $$;

-- The master order of a surgery on a side: its first order not returned; 0 when none.
CREATE OR REPLACE FUNCTION sf_ss_getzddjh(surgery numeric, side numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
SELECT coalesce(min(a.yjdjh0), 0) FROM ss_ssyjd0 a, yj_yw0000 b
WHERE a.yjdjh0 = b.yjdjh0 AND a.ssdh00 = surgery AND coalesce(a.ssmzbz, '0') = side::text
  AND coalesce(b.xmzt00, '0') <> '6'
$$;

-- The fee web service's message about a charge document: for operation '1'
-- the charge document, for '2' the latest refund that gives it back, with
-- its order's fee lines; a blank text when the patient has no such document.
-- Layout: schema/routines/ChargeDocumentXml.h.
CREATE OR REPLACE FUNCTION ss_xml_element(name text, v text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT '<' || name || '>' || replace(replace(replace(coalesce(v, ''), '&', '&amp;'), '<', '&lt;'), '>', '&gt;')
       || '</' || name || '>'
$$;
-- Numbers as the client reads them: "0.5", "12.5", "-2".
CREATE OR REPLACE FUNCTION ss_number_text(v numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT trim_scale(v)::text $$;
CREATE OR REPLACE FUNCTION ss_money_text(v numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT to_char(round(coalesce(v, 0), 2), 'FM999999999990.00') $$;
CREATE OR REPLACE FUNCTION sf_ss_gethisfyjkxml(patient numeric, kind text, operation text, stay numeric,
                                               operator numeric, department numeric, unused numeric, document numeric)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    d record;
    line record;
    refund boolean := btrim(operation) = '2';
    lines text := '';
BEGIN
    IF btrim(kind) = '1' THEN
        SELECT * INTO d FROM zy_brjfb0 WHERE brid00 = patient AND CASE WHEN refund
            THEN jflb00 = '2' AND djh000 = (SELECT max(djh000) FROM zy_brjfb0 WHERE ydjh00 = document AND jflb00 = '2')
            ELSE jflb00 = '1' AND djh000 = document END;
    ELSE
        SELECT * INTO d FROM sf_brjfb0 WHERE brid00 = patient AND CASE WHEN refund
            THEN jflb00 = '2' AND djh000 = (SELECT max(djh000) FROM sf_brjfb0 WHERE ydjh00 = document AND jflb00 = '2')
            ELSE jflb00 = '1' AND djh000 = document END;
    END IF;
    IF NOT FOUND THEN RETURN ' '; END IF;
    FOR line IN SELECT * FROM yj_ywjj00 WHERE yjdjh0 = d.yjdjh0 ORDER BY id0000 LOOP
        lines := lines || '<MX>' || ss_xml_element('ID0000', ss_number_text(line.id0000))
                 || ss_xml_element('SFXMID', ss_number_text(line.sfxmid))
                 || ss_xml_element('JJJE00', ss_number_text(line.jjje00))
                 || ss_xml_element('SFCS00', ss_number_text(line.sfcs00))
                 || ss_xml_element('SFXS00', ss_number_text(line.sfxs00))
                 || ss_xml_element('ZJE000', ss_money_text(line.zje000))
                 || ss_xml_element('ZFJE00', ss_money_text(line.zfje00)) || '</MX>';
    END LOOP;
    RETURN '<HISFY>' || ss_xml_element('CZLX00', btrim(operation)) || ss_xml_element('BRID00', ss_number_text(patient))
           || ss_xml_element('MZZYBZ', btrim(kind)) || ss_xml_element('ZYGHID', ss_number_text(stay))
           || ss_xml_element('CZY000', ss_number_text(operator))
           || ss_xml_element('CZYKS0', ss_number_text(department))
           || '<DJ>' || ss_xml_element('DJH000', ss_number_text(d.djh000)) || ss_xml_element('JFLB00', d.jflb00)
           || ss_xml_element('YDJH00', ss_number_text(d.ydjh00))
           || ss_xml_element('YJDJH0', ss_number_text(d.yjdjh0))
           || ss_xml_element('JE0000', ss_money_text(d.je0000)) || ss_xml_element('ZFJE00', ss_money_text(d.zfje00))
           || ss_xml_element('JFRQ00', d.jfrq00) || ss_xml_element('JFSJ00', d.jfsj00) || lines || '</DJ></HISFY>';
END $$;

-- The outside sterile-supply service is not connected: a blank message means
-- there is nothing to send.
CREATE OR REPLACE FUNCTION sf_ss_gethisxdbjkxml(stay numeric, b text, c text, d text, e text, f text, g text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ' '::text $$;

-- Prescriptions carry no legality rules here: always valid.
CREATE OR REPLACE FUNCTION sf_ss_checkcfsfhf(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT NULL::text $$;

-- The narcotic class of a prescription args[1]: 1, 2 or 3 by its most
-- restricted drug (BM_YD0000.DMJSLB), 0 for none. Outpatient and inpatient
-- numbers may meet: args[2] '0' looks at the outpatient prescription, '1' at
-- the inpatient request, none at both.
CREATE OR REPLACE FUNCTION sf_ss_judgedmyp(VARIADIC args text[]) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    number text := btrim(args[1]);
    kind text := coalesce(btrim(args[2]), '');
    outpatient text;
    inpatient text;
BEGIN
    IF kind <> '1' THEN
        SELECT min(d.dmjslb) INTO outpatient FROM yf_mzcfmx l JOIN bm_yd0000 d ON d.ypnm00 = l.ypnm00
        WHERE l.cflsh0 = number AND d.dmjslb IN ('1', '2', '3');
    END IF;
    IF kind <> '0' AND number ~ '^[0-9]{1,12}$' THEN
        SELECT min(d.dmjslb) INTO inpatient FROM yf_yzypsq l JOIN bm_yd0000 d ON d.ypnm00 = l.ypnm00
        WHERE l.tqdjh0 = number::numeric AND d.dmjslb IN ('1', '2', '3');
    END IF;
    RETURN coalesce(least(outpatient, inpatient), '0')::numeric;
END $$;

-- The stock of a charge item's materials in a department's store.
CREATE OR REPLACE FUNCTION sf_ks_sfxmgetkc(item numeric, store numeric, c numeric, d numeric) RETURNS text LANGUAGE sql STABLE AS $$
SELECT trim_scale(coalesce(sum(k.sjkcsl), 0))::text FROM ks_ypkcxx k, bm_wzqtxx w
WHERE k.ypnm00 = w.ypnm00 AND w.sfxmid = item AND k.yfbmbh = store
$$;

-- HL7 v2 text: a value with its delimiters escaped, so it never shifts the
-- fields after it or ends a segment; a field of components (trailing empty
-- ones left out); a segment of fields (trailing empty ones left out).
CREATE OR REPLACE FUNCTION ss_hl7_escape(v text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT replace(replace(replace(replace(replace(replace(replace(v,
    '\', '\E\'), '|', '\F\'), '^', '\S\'), '~', '\R\'), '&', '\T\'), E'\r', '\X0D\'), E'\n', '\X0A\')
$$;

CREATE OR REPLACE FUNCTION ss_hl7_field(VARIADIC components text[]) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT rtrim(array_to_string(ARRAY(SELECT coalesce(ss_hl7_escape(c), '') FROM unnest(components) WITH ORDINALITY u(c, n)
                                   ORDER BY n), '^'), '^')
$$;

CREATE OR REPLACE FUNCTION ss_hl7_segment(name text, VARIADIC fields text[]) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT rtrim(name || '|' || array_to_string(fields, '|', ''), '|')
$$;

-- The HL7 v2.5 scheduling message (SIU) of a surgery event for the
-- integration bus, segments separated by carriage returns; NULL for an
-- unknown surgery, so nothing is sent. The embedded schema's stand-in
-- (schema/routines/SurgeryEventMessage.cpp) builds the same text.
CREATE OR REPLACE FUNCTION sf_ss_esbsmxt(surgery numeric, message_id numeric) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    s ss_yw0000%ROWTYPE;
    q yj_dfssqd%ROWTYPE;
    kind text;
    trigger_event text;
    action text;
    status text;
    start text;
    segments text[];
    n integer := 0;
    item record;
BEGIN
    SELECT * INTO s FROM ss_yw0000 WHERE ssdh00 = surgery;
    IF NOT FOUND THEN RETURN NULL; END IF;
    SELECT * INTO q FROM yj_dfssqd WHERE id0000 = message_id;
    kind := coalesce(q.xmzt00, '');
    IF kind = '3' OR s.sszt00 = '3' THEN
        trigger_event := 'S15'; action := 'D'; status := 'Cancelled';
    ELSE
        status := CASE WHEN kind = '4' THEN 'Complete' ELSE 'Booked' END;
        IF q.czbz00 = '1' THEN
            trigger_event := CASE WHEN kind = '2' THEN 'S13' ELSE 'S14' END; action := 'U';
        ELSE
            trigger_event := 'S12'; action := 'A';
        END IF;
    END IF;
    start := CASE WHEN s.ssqsrq IS NOT NULL THEN s.ssqsrq || regexp_replace(coalesce(s.ssqssj, ''), '[^0-9]', '', 'g')
                  ELSE coalesce(s.yyssrq, '') || regexp_replace(coalesce(s.yysssj, ''), '[^0-9]', '', 'g') END;

    segments := ARRAY[
        'MSH|^~\&|' || concat_ws('|', 'HIS', 'SS', 'OAMS', '', to_char(ss_oracle.ora_sysdate(), 'YYYYMMDDHH24MISS'), '',
                                'SIU^' || trigger_event || '^SIU_' || trigger_event,
                                ss_hl7_field(ss_oracle.ora_text(message_id)), 'P', '2.5', '', '', '', '', '', 'UNICODE UTF-8'),
        ss_hl7_segment('SCH', ss_hl7_field(ss_oracle.ora_text(s.ssdh00), 'HIS'), '', '', '', '', ss_hl7_field(q.fscj00),
                       ss_hl7_field(s.sqzd00, s.sqzdmc), '', '', '', ss_hl7_field('', '', '', start),
                       '', '', '', '', '', '', '', '', '', '', '', '', '', status),
        ss_hl7_segment('PID', '1', '', ss_hl7_field(ss_oracle.ora_text(s.brid00), '', '', 'HIS', 'PI'), '',
                       ss_hl7_field(s.xm0000), '', ss_hl7_field(s.csrq00),
                       CASE WHEN btrim(s.xb0000) IN ('男', 'M') THEN 'M' WHEN btrim(s.xb0000) IN ('女', 'F') THEN 'F' ELSE 'U' END),
        ss_hl7_segment('PV1', '1', CASE WHEN s.mzzybz = '1' THEN 'I' ELSE 'O' END,
                       ss_hl7_field(ss_oracle.ora_text(s.sqbq00), '', s.sqcwh0),
                       '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', ss_hl7_field(s.zyhghh)),
        ss_hl7_segment('RGS', '1', action)];
    FOR item IN SELECT ssbh00, ssxmjc FROM ss_ywmx00 WHERE ssdh00 = surgery ORDER BY id0000 LOOP
        n := n + 1;
        segments := segments || ss_hl7_segment('AIS', n::text, action,
                                               ss_hl7_field(ss_oracle.ora_text(item.ssbh00), item.ssxmjc), start);
    END LOOP;
    IF coalesce(s.ssjh00, '') <> '' THEN
        segments := segments || ss_hl7_segment('AIL', '1', action,
                                               ss_hl7_field(ss_oracle.ora_text(s.ssks00), s.ssjh00, ss_oracle.ora_text(s.sstc00)));
    END IF;
    -- The surgeon and the anaesthetist, with local role codes.
    n := 0;
    IF coalesce(s.ssys00, s.ssysxm, '') <> '' THEN
        n := n + 1;
        segments := segments || ss_hl7_segment('AIP', n::text, action, ss_hl7_field(s.ssys00, s.ssysxm),
                                               ss_hl7_field('SUR', '主刀医生'));
    END IF;
    IF coalesce(s.mzys00, s.mzysxm, '') <> '' THEN
        n := n + 1;
        segments := segments || ss_hl7_segment('AIP', n::text, action, ss_hl7_field(s.mzys00, s.mzysxm),
                                               ss_hl7_field('ANE', '麻醉医生'));
    END IF;
    RETURN array_to_string(segments, E'\r');
END $$;

-- An order label's barcode: the stay, the order and the line as three
-- positive numbers separated by any non-digit characters.
CREATE OR REPLACE FUNCTION sp_ss_txmgetbqyzcfmx(label text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    parts text[] := array_remove(regexp_split_to_array(coalesce(btrim(label), ''), '[^0-9]+'), '');
BEGIN
    IF coalesce(array_length(parts, 1), 0) <> 3 OR parts[1]::numeric <= 0 OR parts[2]::numeric <= 0 OR parts[3]::numeric <= 0 THEN
        RETURN NULL;
    END IF;
    RETURN '<ZYID00>' || parts[1] || '</ZYID00><YZID00>' || parts[2] || '</YZID00><ID0000>' || parts[3] || '</ID0000>';
END $$;
)SQL";
}

// The same lifetime as serverFunctionsSql's view. The SSXH00 trigger takes a transaction-level
// advisory lock keyed by hashes of the sequence name and the patient id, or of the registration
// number when the id is NULL. greatest ignores a NULL branch and coalesce makes a first record 1,
// so a patient with records numbered 1 and 3 gets 4. A row inserted with a number keeps it.
std::string_view triggersSql() {
    // The anaesthesia-method trigger deletes the rows of OLD.SSDH00, then rebuilds them from
    // positions 1 to 40 of both lists, keeping a position where either list has an entry. MZBH00
    // 'A;B' with MZMC00 'x' gives ('0', 'A', 'x') and ('1', 'B', NULL); entries past the 40th are
    // not written. The update trigger fires when an UPDATE names SSDH00, MZBH00 or MZMC00. The
    // INSTEAD OF trigger copies the new values onto the yj_dfssqd row with the old ID0000 and
    // returns NEW, so the bm_dfsbr0 update counts that row as changed.
    return R"SQL(
-- A new record without a surgery number of its patient gets one more than
-- the highest of the patient's earlier records, by patient id or by the
-- typed inpatient/registration number ('0' = no number does not count).
-- Two workstations inserting for one patient take turns (a lock on the
-- patient until commit), so no number is given twice.
CREATE OR REPLACE FUNCTION tr_ss_yw0000_ssxh00() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.ssxh00 IS NULL THEN
        PERFORM pg_advisory_xact_lock(hashtext('SS_YW0000.SSXH00'), hashtext(coalesce(NEW.brid00::text, NEW.zyhghh, '')));
        -- Two look-ups, each on its own index, rather than one scan for either.
        NEW.ssxh00 := coalesce(greatest(
            (SELECT max(s.ssxh00) FROM ss_yw0000 s WHERE s.brid00 = NEW.brid00 AND s.ssdh00 <> NEW.ssdh00),
            (SELECT max(s.ssxh00) FROM ss_yw0000 s
             WHERE NEW.zyhghh <> '0' AND s.zyhghh = NEW.zyhghh AND s.ssdh00 <> NEW.ssdh00)), 0) + 1;
    END IF;
    RETURN NEW;
END $$;

-- One SS_MZFFCF row per entry of the surgery's anaesthesia method lists;
-- ZMFMBZ is the entry's position from '0' (the main method).
CREATE OR REPLACE FUNCTION tr_ss_yw0000_mzffcf() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        DELETE FROM ss_mzffcf WHERE ssdh00 = OLD.ssdh00;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        INSERT INTO ss_mzffcf (ssdh00, zmfmbz, mzbh00, mzmc00)
        SELECT NEW.ssdh00, (n - 1)::text, ss_list_item(NEW.mzbh00, n), ss_list_item(NEW.mzmc00, n)
        FROM generate_series(1, 40) n
        WHERE ss_list_item(NEW.mzmc00, n) IS NOT NULL OR ss_list_item(NEW.mzbh00, n) IS NOT NULL;
    END IF;
    RETURN NULL;
END $$;

-- The status write-back updates the queue under its other name.
CREATE OR REPLACE FUNCTION tr_bm_dfsbr0_u() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE yj_dfssqd SET yjdjh0 = NEW.yjdjh0, xmzt00 = NEW.xmzt00, fsbz00 = NEW.fsbz00, fscj00 = NEW.fscj00,
                         jsxt00 = NEW.jsxt00, jsmk00 = NEW.jsmk00, czbz00 = NEW.czbz00, bz0000 = NEW.bz0000,
                         czrq00 = NEW.czrq00
    WHERE id0000 = OLD.id0000;
    RETURN NEW;
END $$;

CREATE TRIGGER tr_ss_yw0000_ssxh00 BEFORE INSERT ON ss_yw0000 FOR EACH ROW EXECUTE FUNCTION tr_ss_yw0000_ssxh00();
CREATE TRIGGER tr_ss_yw0000_mzffcf_i AFTER INSERT ON ss_yw0000 FOR EACH ROW EXECUTE FUNCTION tr_ss_yw0000_mzffcf();
CREATE TRIGGER tr_ss_yw0000_mzffcf_u AFTER UPDATE OF ssdh00, mzbh00, mzmc00 ON ss_yw0000 FOR EACH ROW
    EXECUTE FUNCTION tr_ss_yw0000_mzffcf();
CREATE TRIGGER tr_ss_yw0000_mzffcf_d AFTER DELETE ON ss_yw0000 FOR EACH ROW EXECUTE FUNCTION tr_ss_yw0000_mzffcf();
CREATE TRIGGER tr_bm_dfsbr0_u INSTEAD OF UPDATE ON bm_dfsbr0 FOR EACH ROW EXECUTE FUNCTION tr_bm_dfsbr0_u();
)SQL";
}

// The functions read tables created after them: their bodies are checked
// when they first run, not now.
void createServerFunctions(platform::db::Database& db) {
    // Prepends the setting to the same script, so it comes before every CREATE FUNCTION. SET LOCAL
    // lasts only until the current transaction ends, after which the setting reverts.
    db.executeNative("SET LOCAL check_function_bodies = off;\n" + std::string(serverFunctionsSql()));
}

// Needs ss_yw0000 and the bm_dfsbr0 view to exist, since CREATE TRIGGER binds to them. The mzffcf
// trigger calls ss_list_item, so createServerFunctions must have run before rows change. The plain
// CREATE TRIGGER statements fail where a trigger of the same name already exists on that table.
void createTriggers(platform::db::Database& db) { db.executeNative(triggersSql()); }

}  // namespace schema::postgres
