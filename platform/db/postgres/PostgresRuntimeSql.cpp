// The Oracle functions the translated statements call, as server functions
// in the schema ss_oracle: written in SQL where the planner can inline them
// (so an index on a column under ora_as_number or ora_nvl still serves), in
// PL/pgSQL where they loop. Their results match the embedded backend's.

#include "platform/db/postgres/PostgresRuntime.h"

namespace platform::db::postgres {

// This is the first part of the install script and of runtimeDigest's input: editing this text,
// even a comment line, changes the digest, so every database reinstalls on its next connection.
// Later parts call what is defined here (runtimeNumbers calls ora_text, runtimeAggregates calls
// ora_gbk_larger and ora_gbk_smaller), so it must run first. Every statement is CREATE OR REPLACE,
// so rerunning it over an older install replaces objects in place; nothing drops an object removed
// from this text. ora_instr_units counts in the chosen units: ora_instrb('中a', 'a') is 3, and
// ora_instr('abcabc', 'b', -1) starts at 6 - 1 + 1 = 6, walks back and finds the 'b' at 5.
std::string_view runtimeText() {
    // Worked cases of the rules below: ora_text(0.50) gives '.5' and ora_text(-0.25) gives '-.25',
    // while 0 and 1.50 keep their leading digit as '0' and '1.5'. ora_lengthb('a中b') is 3
    // characters plus 1 for its one non-ASCII character, so 4. ora_substr('abcdef', -2) starts at
    // -2 + 6 + 1 = 5 and gives 'ef'; a length below 1 gives NULL. ora_substrb('a中b', 2, 1) asks
    // for byte 2 only; 中 spans bytes 2 and 3, so it is cut and becomes one blank. ora_lpad('中', 1)
    // has no room for the two-byte character and gives a single blank.
    return R"SQL(
-- Oracle's text functions for the translated statements. Positions and
-- lengths count characters, or GBK bytes for the *B variants (the hospital's
-- column widths are GBK bytes: ASCII takes one, any other character two).
-- A result that comes out empty is NULL, as Oracle has no empty text.

CREATE OR REPLACE FUNCTION ss_oracle.ora_raise(message text) RETURNS text LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = message;
END $$;

-- A value as text, as Oracle renders it: numbers without trailing zeros and
-- with ".5" for 0.5, dates in the session date format.
CREATE OR REPLACE FUNCTION ss_oracle.ora_text(v text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT v $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_text(v numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN v <= -1 OR v >= 1 OR v = 0 THEN trim_scale(v)::text
            ELSE regexp_replace(trim_scale(v)::text, '^(-?)0\.', '\1.') END
$$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_text(v double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_text(v::numeric) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_text(v timestamp) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT to_char(v, 'YYYY-MM-DD HH24:MI:SS') $$;

-- a || b: NULL counts as empty.
CREATE OR REPLACE FUNCTION ss_oracle.ora_concat(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT nullif(coalesce(a, '') || coalesce(b, ''), '') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_concat(a text, b numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_concat(ss_oracle.ora_text(a), ss_oracle.ora_text(b)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_concat(a text, b timestamp) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_concat(ss_oracle.ora_text(a), ss_oracle.ora_text(b)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_concat(a numeric, b text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_concat(ss_oracle.ora_text(a), ss_oracle.ora_text(b)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_concat(a numeric, b numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_concat(ss_oracle.ora_text(a), ss_oracle.ora_text(b)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_concat(a numeric, b timestamp) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_concat(ss_oracle.ora_text(a), ss_oracle.ora_text(b)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_concat(a timestamp, b text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_concat(ss_oracle.ora_text(a), ss_oracle.ora_text(b)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_concat(a timestamp, b numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_concat(ss_oracle.ora_text(a), ss_oracle.ora_text(b)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_concat(a timestamp, b timestamp) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_concat(ss_oracle.ora_text(a), ss_oracle.ora_text(b)) $$;

CREATE OR REPLACE FUNCTION ss_oracle.ora_lengthb(s text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN octet_length(s) = length(s) THEN length(s)
            ELSE length(s) + length(regexp_replace(s, '[\x01-\x7F]+', '', 'g')) END
$$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_lengthb(v numeric) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT length(ss_oracle.ora_text(v)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_length(s text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT length(s) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_length(v numeric) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT length(ss_oracle.ora_text(v)) $$;

-- SUBSTR: position 0 counts as 1, a negative position counts from the end.
CREATE OR REPLACE FUNCTION ss_oracle.ora_substr(s text, p numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN trunc(p) >= 0 THEN nullif(substr(s, greatest(trunc(p), 1)::integer), '')
            WHEN trunc(p) + length(s) + 1 < 1 THEN NULL
            ELSE nullif(substr(s, (trunc(p) + length(s) + 1)::integer), '') END
$$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_substr(s text, p numeric, l numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN trunc(l) < 1 THEN NULL
            WHEN trunc(p) >= 0 THEN nullif(substr(s, greatest(trunc(p), 1)::integer, least(trunc(l), 2147483647)::integer), '')
            WHEN trunc(p) + length(s) + 1 < 1 THEN NULL
            ELSE nullif(substr(s, (trunc(p) + length(s) + 1)::integer, least(trunc(l), 2147483647)::integer), '') END
$$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_substr(v numeric, p numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_substr(ss_oracle.ora_text(v), p) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_substr(v numeric, p numeric, l numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_substr(ss_oracle.ora_text(v), p, l) $$;

-- SUBSTRB: a double-byte character cut by the byte range becomes a blank.
CREATE OR REPLACE FUNCTION ss_oracle.ora_substrb_units(s text, p numeric, l numeric, has_length boolean)
RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    total integer;
    pos bigint;
    len bigint;
    first_unit bigint;
    last_unit bigint;
    unit bigint := 0;
    width integer;
    ch text;
    result text := '';
BEGIN
    IF s IS NULL OR p IS NULL OR (has_length AND l IS NULL) THEN RETURN NULL; END IF;
    total := ss_oracle.ora_lengthb(s);
    pos := trunc(p);
    IF pos = 0 THEN pos := 1; END IF;
    IF pos < 0 THEN pos := pos + total + 1; END IF;
    IF pos < 1 OR pos > total THEN RETURN NULL; END IF;
    len := total - pos + 1;
    IF has_length THEN
        IF trunc(l) < 1 THEN RETURN NULL; END IF;
        len := least(len, trunc(l));
    END IF;
    first_unit := pos - 1;
    last_unit := first_unit + len;
    FOREACH ch IN ARRAY regexp_split_to_array(s, '') LOOP
        width := CASE WHEN ascii(ch) < 128 THEN 1 ELSE 2 END;
        unit := unit + width;
        CONTINUE WHEN unit <= first_unit OR unit - width >= last_unit;
        IF unit - width >= first_unit AND unit <= last_unit THEN
            result := result || ch;
        ELSE
            result := result || repeat(' ', (least(unit, last_unit) - greatest(unit - width, first_unit))::integer);
        END IF;
    END LOOP;
    RETURN nullif(result, '');
END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_substrb(s text, p numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_substrb_units(s, p, NULL, false) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_substrb(s text, p numeric, l numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_substrb_units(s, p, l, true) $$;

-- INSTR/INSTRB(s, sub [, position [, occurrence]]); a negative position
-- searches backwards from that many units before the end.
CREATE OR REPLACE FUNCTION ss_oracle.ora_instr_units(s text, sub text, p numeric, occurrence numeric, bytes boolean)
RETURNS integer LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    chars text[];
    starts integer[];
    unit integer := 1;
    total integer;
    pos bigint;
    wanted bigint;
    found bigint := 0;
    k integer;
    n integer;
    from_unit bigint;
BEGIN
    IF s IS NULL OR sub IS NULL OR p IS NULL OR occurrence IS NULL THEN RETURN NULL; END IF;
    wanted := trunc(occurrence);
    IF wanted < 1 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01428: argument ''' || wanted || ''' is out of range'; END IF;
    pos := trunc(p);
    IF pos = 0 THEN RETURN 0; END IF;
    chars := regexp_split_to_array(s, '');
    n := coalesce(array_length(chars, 1), 0);
    starts := array_fill(0, ARRAY[n]);
    FOR k IN 1..n LOOP
        starts[k] := unit;
        unit := unit + CASE WHEN bytes AND ascii(chars[k]) >= 128 THEN 2 ELSE 1 END;
    END LOOP;
    total := unit - 1;
    IF pos > 0 THEN
        FOR k IN 1..n LOOP
            IF starts[k] >= pos AND substr(s, k, length(sub)) = sub THEN
                found := found + 1;
                IF found = wanted THEN RETURN starts[k]; END IF;
            END IF;
        END LOOP;
    ELSE
        from_unit := total + pos + 1;
        FOR k IN REVERSE n..1 LOOP
            IF starts[k] <= from_unit AND substr(s, k, length(sub)) = sub THEN
                found := found + 1;
                IF found = wanted THEN RETURN starts[k]; END IF;
            END IF;
        END LOOP;
    END IF;
    RETURN 0;
END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_instr(s text, sub text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT strpos(s, sub) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_instr(s text, sub text, p numeric) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_instr_units(s, sub, p, 1, false) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_instr(s text, sub text, p numeric, occurrence numeric) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_oracle.ora_instr_units(s, sub, p, occurrence, false) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_instrb(s text, sub text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_instr_units(s, sub, 1, 1, true) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_instrb(s text, sub text, p numeric) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_instr_units(s, sub, p, 1, true) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_instrb(s text, sub text, p numeric, occurrence numeric) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_oracle.ora_instr_units(s, sub, p, occurrence, true) $$;

-- LPAD/RPAD widths are display widths: a Chinese character takes two.
CREATE OR REPLACE FUNCTION ss_oracle.ora_pad(s text, n numeric, filler text, on_left boolean)
RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    width bigint;
    used bigint := 0;
    body text := '';
    padding text := '';
    fill text[];
    ch text;
    w integer;
    k integer := 1;
BEGIN
    IF s IS NULL OR n IS NULL OR filler IS NULL THEN RETURN NULL; END IF;
    width := trunc(n);
    IF width < 1 THEN RETURN NULL; END IF;
    IF octet_length(s) = length(s) AND octet_length(filler) = length(filler) THEN
        RETURN nullif(CASE WHEN on_left THEN lpad(s, width::integer, filler) ELSE rpad(s, width::integer, filler) END, '');
    END IF;
    FOREACH ch IN ARRAY regexp_split_to_array(s, '') LOOP
        w := CASE WHEN ascii(ch) < 128 THEN 1 ELSE 2 END;
        IF used + w > width THEN
            body := body || repeat(' ', (width - used)::integer);
            used := width;
            EXIT;
        END IF;
        body := body || ch;
        used := used + w;
    END LOOP;
    fill := regexp_split_to_array(filler, '');
    WHILE used < width LOOP
        w := CASE WHEN ascii(fill[k]) < 128 THEN 1 ELSE 2 END;
        IF used + w > width THEN
            padding := padding || ' ';
            used := used + 1;
        ELSE
            padding := padding || fill[k];
            used := used + w;
        END IF;
        k := k % array_length(fill, 1) + 1;
    END LOOP;
    RETURN nullif(CASE WHEN on_left THEN padding || body ELSE body || padding END, '');
END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_lpad(s text, n numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_pad(s, n, ' ', true) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_lpad(s text, n numeric, filler text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_pad(s, n, filler, true) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_rpad(s text, n numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_pad(s, n, ' ', false) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_rpad(s text, n numeric, filler text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_pad(s, n, filler, false) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_lpad(v numeric, n numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_pad(ss_oracle.ora_text(v), n, ' ', true) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_lpad(v numeric, n numeric, filler text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_pad(ss_oracle.ora_text(v), n, filler, true) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_rpad(v numeric, n numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_pad(ss_oracle.ora_text(v), n, ' ', false) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_rpad(v numeric, n numeric, filler text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_pad(ss_oracle.ora_text(v), n, filler, false) $$;

CREATE OR REPLACE FUNCTION ss_oracle.ora_upper(s text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT upper(s) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_lower(s text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT lower(s) $$;

-- TRIM(s) trims blanks; LTRIM/RTRIM(s [, set of characters]).
CREATE OR REPLACE FUNCTION ss_oracle.ora_trim(s text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT nullif(btrim(s, ' '), '') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_ltrim(s text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT nullif(ltrim(s, ' '), '') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_ltrim(s text, characters text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT nullif(ltrim(s, characters), '') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_rtrim(s text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT nullif(rtrim(s, ' '), '') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_rtrim(s text, characters text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT nullif(rtrim(s, characters), '') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_trim(v numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_text(v) $$;

-- REPLACE(s, search [, with]): no search text leaves s, no replacement removes.
CREATE OR REPLACE FUNCTION ss_oracle.ora_replace(s text, search text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT nullif(CASE WHEN search IS NULL THEN s ELSE replace(s, search, '') END, '') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_replace(s text, search text, replacement text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT nullif(CASE WHEN search IS NULL THEN s ELSE replace(s, search, coalesce(replacement, '')) END, '') $$;

-- CHR and ASCII use the database character set, GBK.
CREATE OR REPLACE FUNCTION ss_oracle.ora_chr(code numeric) RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    n bigint := trunc(code);
BEGIN
    IF code IS NULL THEN RETURN NULL; END IF;
    IF n < 0 OR n >= 65536 THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01428: argument ''' || n || ''' is out of range';
    END IF;
    IF n < 128 THEN RETURN nullif(chr(n::integer), ''); END IF;
    RETURN convert_from(decode(lpad(to_hex(n), CASE WHEN n < 256 THEN 2 ELSE 4 END, '0'), 'hex'), 'GBK');
END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_ascii(s text) RETURNS integer LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    b bytea;
BEGIN
    IF s IS NULL THEN RETURN NULL; END IF;
    b := convert_to(substr(s, 1, 1), 'GBK');
    RETURN CASE WHEN length(b) = 1 THEN get_byte(b, 0) ELSE get_byte(b, 0) * 256 + get_byte(b, 1) END;
END $$;

-- CHECK of a sized text column: the server's error for an over-long value.
-- GBK never takes more bytes than UTF-8, so most values pass on their size.
CREATE OR REPLACE FUNCTION ss_oracle.ora_check_width(v text, maximum integer, table_name text, column_name text)
RETURNS boolean LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    actual integer;
BEGIN
    IF v IS NULL OR octet_length(v) <= maximum THEN RETURN true; END IF;
    actual := ss_oracle.ora_lengthb(v);
    IF actual > maximum THEN
        RAISE EXCEPTION USING MESSAGE = format('ORA-12899: value too large for column "%s"."%s" (actual: %s, maximum: %s)',
                                               table_name, column_name, actual, maximum);
    END IF;
    RETURN true;
END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_check_chars(v text, maximum integer, table_name text, column_name text)
RETURNS boolean LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
    IF v IS NOT NULL AND length(v) > maximum THEN
        RAISE EXCEPTION USING MESSAGE = format('ORA-12899: value too large for column "%s"."%s" (actual: %s, maximum: %s)',
                                               table_name, column_name, length(v), maximum);
    END IF;
    RETURN true;
END $$;

-- The key text sorts by: its GBK bytes, the order of the hospital's GBK
-- server. Characters GBK lacks sort after all others, by code point.
CREATE OR REPLACE FUNCTION ss_oracle.ora_sort_key(v text) RETURNS bytea LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    key bytea := '';
    ch text;
BEGIN
    RETURN convert_to(v, 'GBK');
EXCEPTION WHEN untranslatable_character THEN
    FOREACH ch IN ARRAY regexp_split_to_array(v, '') LOOP
        BEGIN
            key := key || convert_to(ch, 'GBK');
        EXCEPTION WHEN untranslatable_character THEN
            key := key || '\xffff'::bytea || decode(lpad(to_hex(ascii(ch)), 8, '0'), 'hex');
        END;
    END LOOP;
    RETURN key;
END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_sort_key(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT v $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_sort_key(v timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT v $$;

-- Oracle's one-row table, for statements that name it where the
-- translation does not drop it.
CREATE OR REPLACE VIEW ss_oracle.dual AS SELECT 'X'::text AS dummy;

-- MAX/MIN and GREATEST/LEAST compare text in GBK order too. For numbers and
-- dates the aggregates keep the catalog's order operator, so the planner
-- still answers MAX(indexed column) from the index.
CREATE OR REPLACE FUNCTION ss_oracle.ora_gbk_larger(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT CASE WHEN ss_oracle.ora_sort_key(b) > ss_oracle.ora_sort_key(a) THEN b ELSE a END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_gbk_smaller(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT CASE WHEN ss_oracle.ora_sort_key(b) < ss_oracle.ora_sort_key(a) THEN b ELSE a END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_greatest(VARIADIC v text[]) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN array_position(v, NULL) IS NOT NULL THEN NULL
               ELSE (SELECT x FROM unnest(v) x ORDER BY ss_oracle.ora_sort_key(x) DESC LIMIT 1) END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_least(VARIADIC v text[]) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN array_position(v, NULL) IS NOT NULL THEN NULL
               ELSE (SELECT x FROM unnest(v) x ORDER BY ss_oracle.ora_sort_key(x) LIMIT 1) END $$;

-- The parts of Oracle's data dictionary the schema check reads, for the
-- connection's own schema.
CREATE OR REPLACE VIEW ss_oracle.user_sequences AS
SELECT upper(sequencename)::text AS sequence_name FROM pg_sequences WHERE schemaname = current_schema();
CREATE OR REPLACE VIEW ss_oracle.user_triggers AS
SELECT DISTINCT upper(t.tgname)::text AS trigger_name, upper(c.relname)::text AS table_name
FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid
WHERE c.relnamespace = to_regnamespace(current_schema()) AND NOT t.tgisinternal;
)SQL";
}

// This is the second part of the install script and of runtimeDigest's input. It calls ora_text
// from runtimeText and defines ora_sum_step, ora_average_step and ora_average, which
// runtimeAggregates names as its aggregates' state and final functions, so it runs between the
// two. Every text-taking arithmetic, rounding and NVL overload goes through the one-argument
// ora_to_number, so its pattern decides which text counts as a number everywhere; text it rejects
// raises ORA-01722 from inside whatever statement used it. ora_div has no zero check of its own,
// so a zero divisor stops the statement with the server's division error.
std::string_view runtimeNumbers() {
    // Worked cases: ora_to_number(' 12.5 ') trims the blanks and gives 12.5. '1,234' fails the
    // pattern, but with any non-NULL model, such as '9,999', the commas and '$' are stripped
    // first, giving 1234. ora_mod(7, 0) is 7. ora_sum_step starts from a NULL total, so a sum over
    // only NULLs stays NULL, and a first value of 5 gives coalesce(NULL, 0) + 5. ora_average_step
    // starts from {0,0}: the values 2, NULL, 4 give {6,2} and an average of 3. No values leave
    // {0,0}, which ora_average turns into NULL.
    return R"SQL(
-- Oracle's number functions, its implicit conversions between text and
-- numbers, and its arithmetic. Numbers are NUMERIC, exact, as Oracle's NUMBER.

-- TO_NUMBER(text [, model]): blanks around the number are allowed; with a
-- model, group separators and the currency sign are too.
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_number(v text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    t text := btrim(v, E' \t\r\n');
BEGIN
    IF v IS NULL THEN RETURN NULL; END IF;
    IF t ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN RETURN t::numeric; END IF;
    RAISE EXCEPTION USING MESSAGE = 'ORA-01722: invalid number';
END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_number(v text, model text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN model IS NULL THEN NULL ELSE ss_oracle.ora_to_number(translate(v, ',$', '')) END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_number(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT v $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_number(v numeric, model text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN model IS NULL THEN NULL ELSE v END $$;

-- Where a number meets text, the text becomes the number it holds.
CREATE OR REPLACE FUNCTION ss_oracle.ora_as_number(v text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_to_number(v) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_as_number(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT v $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_as_number(v timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT v $$;

-- ROUND/TRUNC to decimal places, on the decimal digits.
CREATE OR REPLACE FUNCTION ss_oracle.ora_round(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT round(v) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_round(v numeric, places numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT round(v, trunc(places)::integer) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_trunc(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT trunc(v) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_trunc(v numeric, places numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT trunc(v, trunc(places)::integer) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_round(v text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT round(ss_oracle.ora_to_number(v)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_round(v text, places numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT round(ss_oracle.ora_to_number(v), trunc(places)::integer) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_trunc(v text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT trunc(ss_oracle.ora_to_number(v)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_trunc(v text, places numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT trunc(ss_oracle.ora_to_number(v), trunc(places)::integer) $$;

-- MOD(a, 0) is a; the sign follows the dividend.
CREATE OR REPLACE FUNCTION ss_oracle.ora_mod(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN b = 0 THEN a ELSE mod(a, b) END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_ceil(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ceil(v) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_floor(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT floor(v) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_sign(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT sign(v) $$;

-- GREATEST/LEAST: any NULL gives NULL.
CREATE OR REPLACE FUNCTION ss_oracle.ora_greatest(VARIADIC v anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN array_position(v, NULL) IS NOT NULL THEN NULL ELSE (SELECT max(x) FROM unnest(v) x) END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_least(VARIADIC v anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN array_position(v, NULL) IS NOT NULL THEN NULL ELSE (SELECT min(x) FROM unnest(v) x) END $$;

-- NVL keeps the first argument's type, converting the second to it.
CREATE OR REPLACE FUNCTION ss_oracle.ora_nvl(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT coalesce(a, b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_nvl(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT coalesce(a, b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_nvl(a timestamp, b timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT coalesce(a, b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_nvl(a bytea, b bytea) RETURNS bytea LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT coalesce(a, b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_nvl(a text, b numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT coalesce(a, ss_oracle.ora_text(b)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_nvl(a numeric, b text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT coalesce(a, ss_oracle.ora_to_number(b)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_nvl2(a anyelement, b anycompatible, c anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN a IS NOT NULL THEN b ELSE c END $$;

-- Arithmetic as Oracle does it: text takes part as the number it holds,
-- a date plus or minus days is a date to the second, a date minus a date
-- the days between them. Division by zero fails (ORA-01476).
CREATE OR REPLACE FUNCTION ss_oracle.ora_add(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_sub(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT a - b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_mul(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT a * b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_div(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT a / b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_neg(a numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT -a $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_add(a text, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_to_number(a) + b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_add(a numeric, b text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT a + ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_add(a text, b text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_to_number(a) + ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_sub(a text, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_to_number(a) - b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_sub(a numeric, b text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT a - ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_sub(a text, b text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_to_number(a) - ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_mul(a text, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_to_number(a) * b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_mul(a numeric, b text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT a * ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_mul(a text, b text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_to_number(a) * ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_div(a text, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_to_number(a) / b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_div(a numeric, b text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT a / ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_div(a text, b text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_to_number(a) / ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_neg(a text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT -ss_oracle.ora_to_number(a) $$;

-- SUM and AVG, which accept text holding numbers too.
CREATE OR REPLACE FUNCTION ss_oracle.ora_sum_step(total numeric, v text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN v IS NULL THEN total ELSE coalesce(total, 0) + ss_oracle.ora_to_number(v) END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_average_step(state numeric[], v numeric) RETURNS numeric[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN v IS NULL THEN state ELSE ARRAY[state[1] + v, state[2] + 1] END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_average(state numeric[]) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN state[2] = 0 THEN NULL ELSE state[1] / state[2] END $$;
)SQL";
}

// This is the third part of the install script and of runtimeDigest's input, after runtimeText and
// runtimeNumbers, whose functions it names. Each guard looks the aggregate up with to_regprocedure
// and creates it only if it is absent. A changed definition here therefore reaches only databases
// that lack the aggregate; an existing one keeps its old form even though the digest changes and
// the script reruns. One guard, on ora_max(numeric), covers all six MAX/MIN aggregates: the DO
// block runs inside install's transaction, so they come into being together or not at all.
std::string_view runtimeAggregates() {
    // ora_sum(numeric) has no INITCOND and numeric_add is strict, so PostgreSQL takes the first
    // non-NULL value as the state and skips NULLs; a group of only NULLs gives NULL. ora_sum(text)
    // uses ora_sum_step, which is not strict, so it receives the NULL state itself and starts from
    // 0 on its first value. SORTOP on the numeric and timestamp MAX/MIN lets the planner answer
    // them from an index. The text forms have no SORTOP, because their order comes from
    // ora_sort_key, so they visit every row of the group.
    return R"SQL(
-- Aggregates have no CREATE OR REPLACE: each is made once.
DO $$
BEGIN
    IF to_regprocedure('ss_oracle.ora_sum(numeric)') IS NULL THEN
        CREATE AGGREGATE ss_oracle.ora_sum(numeric) (SFUNC = numeric_add, STYPE = numeric);
    END IF;
    IF to_regprocedure('ss_oracle.ora_sum(text)') IS NULL THEN
        CREATE AGGREGATE ss_oracle.ora_sum(text) (SFUNC = ss_oracle.ora_sum_step, STYPE = numeric);
    END IF;
    IF to_regprocedure('ss_oracle.ora_avg(numeric)') IS NULL THEN
        CREATE AGGREGATE ss_oracle.ora_avg(numeric) (SFUNC = ss_oracle.ora_average_step, STYPE = numeric[],
                                                     FINALFUNC = ss_oracle.ora_average, INITCOND = '{0,0}');
    END IF;
    IF to_regprocedure('ss_oracle.ora_max(numeric)') IS NULL THEN
        CREATE AGGREGATE ss_oracle.ora_max(numeric) (SFUNC = numeric_larger, STYPE = numeric, SORTOP = >);
        CREATE AGGREGATE ss_oracle.ora_min(numeric) (SFUNC = numeric_smaller, STYPE = numeric, SORTOP = <);
        CREATE AGGREGATE ss_oracle.ora_max(timestamp) (SFUNC = timestamp_larger, STYPE = timestamp, SORTOP = >);
        CREATE AGGREGATE ss_oracle.ora_min(timestamp) (SFUNC = timestamp_smaller, STYPE = timestamp, SORTOP = <);
        CREATE AGGREGATE ss_oracle.ora_max(text) (SFUNC = ss_oracle.ora_gbk_larger, STYPE = text);
        CREATE AGGREGATE ss_oracle.ora_min(text) (SFUNC = ss_oracle.ora_gbk_smaller, STYPE = text);
    END IF;
END $$;
)SQL";
}

// This is the fourth part of the install script and of runtimeDigest's input. runtimeOperators,
// which runs after it, builds operators on its ora_add, ora_sub and ora_to_char. ora_sysdate reads
// ss.sysdate with missing_ok, so an unset or empty setting falls back to the statement's start
// time cut to the second. ora_to_date fills any field its format leaves out from that value, with
// day 1 and time 00:00:00. In both names arrays a name must come before every other name it begins
// with (SSSSS before SS, MONTH before MON, HH24 before HH), because the first match wins.
std::string_view runtimeDates() {
    // Worked cases: ora_date_format('FMMM/DD') flips fill off at FM and writes 'FMMM/FMDD', as
    // PostgreSQL wants FM before each element. In ora_to_date, a '-' in the format matches '/' or
    // any other punctuation, and it is passed over when the input has a digit there. Under HH12,
    // '12' gives 12 % 12 = 0 with AM and 12 with PM, and '01' with PM gives 13; SSSSS 3725 gives
    // 01:02:05. ora_add adds round(days * 86400) seconds, so 1.5 days is 129600. ora_sub and
    // ora_last_day name pg_catalog's minus because, on the session's path, the ss_oracle one comes
    // first and answers days, not an interval.
    return R"SQL(
-- Oracle's dates: SYSDATE (the server's clock, or the moment a test or the
-- console fixed with the session setting ss.sysdate), formats, TRUNC/ROUND
-- to a unit, month arithmetic and day arithmetic. A DATE is a timestamp(0).

CREATE OR REPLACE FUNCTION ss_oracle.ora_sysdate() RETURNS timestamp LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT coalesce(nullif(current_setting('ss.sysdate', true), '')::timestamp,
                date_trunc('second', statement_timestamp()::timestamp))
$$;

-- An Oracle date format as to_char's. Fill mode (FM) is a switch in Oracle
-- and a prefix of one element in PostgreSQL.
CREATE OR REPLACE FUNCTION ss_oracle.ora_date_format(format text) RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    names constant text[] := ARRAY['SSSSS', 'SS', 'YYYY', 'RRRR', 'YYY', 'YY', 'RR', 'Y', 'MONTH', 'MON', 'MM', 'MI',
                                   'DDD', 'DAY', 'DD', 'DY', 'D', 'HH24', 'HH12', 'HH', 'AM', 'PM', 'FM', 'Q', 'J'];
    targets constant text[] := ARRAY['SSSS', 'SS', 'YYYY', 'YYYY', 'YYY', 'YY', 'YY', 'Y', 'MONTH', 'MON', 'MM', 'MI',
                                     'DDD', 'DAY', 'DD', 'DY', 'D', 'HH24', 'HH12', 'HH12', 'AM', 'AM', '', 'Q', 'J'];
    result text := '';
    fill boolean := true;
    i integer := 1;
    n integer := length(format);
    k integer;
    close_at integer;
    written text;
    source text;
    matched boolean;
BEGIN
    IF format IS NULL THEN RETURN NULL; END IF;
    WHILE i <= n LOOP
        IF substr(format, i, 1) = '"' THEN
            close_at := strpos(substr(format, i + 1), '"');
            IF close_at = 0 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized'; END IF;
            result := result || substr(format, i, close_at + 1);
            i := i + close_at + 1;
            CONTINUE;
        END IF;
        IF substr(format, i, 1) !~ '[A-Za-z0-9]' THEN
            result := result || substr(format, i, 1);
            i := i + 1;
            CONTINUE;
        END IF;
        matched := false;
        FOR k IN 1..array_length(names, 1) LOOP
            source := substr(format, i, length(names[k]));
            CONTINUE WHEN upper(source) <> names[k];
            matched := true;
            IF names[k] = 'FM' THEN
                fill := NOT fill;
            ELSE
                written := targets[k];
                -- the letter case of names: MON, Mon, mon
                IF written ~ '^(MONTH|MON|DAY|DY|AM)$' THEN
                    IF substr(source, 1, 1) ~ '[a-z]' THEN written := lower(written);
                    ELSIF length(source) > 1 AND substr(source, 2, 1) ~ '[a-z]' THEN written := initcap(written);
                    END IF;
                END IF;
                result := result || CASE WHEN fill THEN '' ELSE 'FM' END || written;
            END IF;
            i := i + length(names[k]);
            EXIT;
        END LOOP;
        IF NOT matched THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized'; END IF;
    END LOOP;
    RETURN result;
END $$;

-- TO_CHAR(number, model) for the models 9, 0, '.', ',', '$' and FM.
CREATE OR REPLACE FUNCTION ss_oracle.ora_number_model(v numeric, model text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    fill boolean := true;
    dollar boolean := false;
    int_pattern text := '';
    frac_pattern text := '';
    in_fraction boolean := false;
    c text;
    places integer;
    rounded numeric;
    all_digits text;
    int_digits text;
    frac_digits text;
    slots integer;
    width integer;
    force_from integer;
    int_out text := '';
    remaining integer;
    k integer;
    out text;
BEGIN
    IF v IS NULL OR model IS NULL THEN RETURN NULL; END IF;
    IF upper(left(model, 2)) = 'FM' THEN
        fill := false;
        model := substr(model, 3);
    END IF;
    FOREACH c IN ARRAY regexp_split_to_array(model, '') LOOP
        IF c = '$' THEN dollar := true;
        ELSIF c IN ('.', 'D', 'd') THEN in_fraction := true;
        ELSIF c IN ('9', '0', ',', 'G', 'g') THEN
            IF in_fraction THEN frac_pattern := frac_pattern || CASE WHEN c IN ('G', 'g') THEN ',' ELSE c END;
            ELSE int_pattern := int_pattern || CASE WHEN c IN ('G', 'g') THEN ',' ELSE c END;
            END IF;
        ELSE RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model';
        END IF;
    END LOOP;
    places := length(frac_pattern);
    rounded := round(v, places);
    all_digits := to_char(abs(rounded), 'FM999999999999999999999999999990' || CASE WHEN places > 0 THEN '.' || repeat('0', places) ELSE '' END);
    int_digits := split_part(all_digits, '.', 1);
    frac_digits := split_part(all_digits, '.', 2);
    IF int_digits = '0' THEN int_digits := ''; END IF;
    slots := length(replace(int_pattern, ',', ''));
    width := length(int_pattern) + CASE WHEN places > 0 THEN places + 1 ELSE 0 END + CASE WHEN dollar THEN 1 ELSE 0 END + 1;
    IF length(int_digits) > slots THEN RETURN repeat('#', width); END IF;
    force_from := strpos(int_pattern, '0');
    remaining := length(int_digits);
    FOR k IN REVERSE length(int_pattern)..1 LOOP
        IF substr(int_pattern, k, 1) = ',' THEN
            IF remaining > 0 OR (force_from > 0 AND k >= force_from) THEN int_out := ',' || int_out; END IF;
            CONTINUE;
        END IF;
        IF remaining > 0 THEN
            int_out := substr(int_digits, remaining, 1) || int_out;
            remaining := remaining - 1;
        ELSIF force_from > 0 AND k >= force_from THEN
            int_out := '0' || int_out;
        END IF;
    END LOOP;
    IF int_out = '' AND places = 0 THEN int_out := '0'; END IF;
    IF NOT fill THEN
        k := length(frac_pattern);
        WHILE k > 0 AND substr(frac_pattern, k, 1) = '9' AND right(frac_digits, 1) = '0' LOOP
            frac_digits := left(frac_digits, -1);
            k := k - 1;
        END LOOP;
    END IF;
    out := CASE WHEN rounded < 0 THEN '-' ELSE '' END || CASE WHEN dollar THEN '$' ELSE '' END || int_out;
    IF places > 0 THEN out := out || '.' || frac_digits; END IF;
    IF fill AND length(out) < width THEN out := lpad(out, width, ' '); END IF;
    RETURN out;
END $$;

CREATE OR REPLACE FUNCTION ss_oracle.ora_to_char(v timestamp) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_text(v) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_char(v timestamp, format text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT nullif(to_char(v, ss_oracle.ora_date_format(format)), '') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_char(v numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_text(v) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_char(v numeric, model text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_number_model(v, model) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_char(v text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT v $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_char(v text, model text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_number_model(ss_oracle.ora_to_number(v), model) $$;

-- TO_DATE(text [, format]). Separators need not be the format's own: any
-- punctuation stands for any other, and a missing one is passed over.
-- Fields the format leaves out come from the current month.
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_date(input text, format text) RETURNS timestamp
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    names constant text[] := ARRAY['SSSSS', 'SS', 'YYYY', 'RRRR', 'YYY', 'YY', 'RR', 'Y', 'MONTH', 'MON', 'MM', 'MI',
                                   'DDD', 'DAY', 'DD', 'DY', 'D', 'HH24', 'HH12', 'HH', 'AM', 'PM', 'FM', 'Q', 'J'];
    month_names constant text[] := ARRAY['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE', 'JULY', 'AUGUST',
                                         'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER'];
    day_names constant text[] := ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'];
    now_moment timestamp := ss_oracle.ora_sysdate();
    current_year integer := extract(year FROM now_moment);
    y integer := current_year;
    mo integer := extract(month FROM now_moment);
    d integer := 1;
    h integer := 0;
    mi integer := 0;
    s integer := 0;
    pm boolean := false;
    twelve_hour boolean := false;
    fi integer := 1;
    p integer := 1;
    fn integer := length(format);
    n integer := length(input);
    element text;
    literal_text text;
    close_at integer;
    k integer;
    digits text;
    value integer;
    century integer;
    matched boolean;
BEGIN
    IF input IS NULL OR format IS NULL THEN RETURN NULL; END IF;
    WHILE fi <= fn LOOP
        element := NULL;
        literal_text := NULL;
        IF substr(format, fi, 1) = '"' THEN
            close_at := strpos(substr(format, fi + 1), '"');
            IF close_at = 0 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized'; END IF;
            literal_text := substr(format, fi + 1, close_at - 1);
            fi := fi + close_at + 1;
        ELSIF substr(format, fi, 1) !~ '[A-Za-z0-9]' THEN
            literal_text := substr(format, fi, 1);
            fi := fi + 1;
        ELSE
            FOR k IN 1..array_length(names, 1) LOOP
                IF upper(substr(format, fi, length(names[k]))) = names[k] THEN
                    element := names[k];
                    fi := fi + length(names[k]);
                    EXIT;
                END IF;
            END LOOP;
            IF element IS NULL THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized'; END IF;
        END IF;

        IF literal_text IS NOT NULL THEN
            FOR k IN 1..length(literal_text) LOOP
                IF p <= n AND upper(substr(input, p, 1)) = upper(substr(literal_text, k, 1)) THEN
                    p := p + 1;
                ELSIF substr(literal_text, k, 1) !~ '[A-Za-z0-9]' THEN
                    IF p <= n AND substr(input, p, 1) !~ '[A-Za-z0-9]' THEN p := p + 1; END IF;
                ELSE
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01861: literal does not match format string';
                END IF;
            END LOOP;
            CONTINUE;
        END IF;

        CONTINUE WHEN element = 'FM';
        IF element IN ('DDD', 'D', 'Q', 'J') THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01820: format code cannot appear in date input format';
        END IF;
        IF element IN ('AM', 'PM') THEN
            IF upper(substr(input, p, 2)) = 'PM' THEN pm := true;
            ELSIF upper(substr(input, p, 2)) <> 'AM' THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-01855: AM/A.M. or PM/P.M. required';
            END IF;
            p := p + 2;
            CONTINUE;
        END IF;
        IF element IN ('MONTH', 'MON') THEN
            matched := false;
            FOR k IN 1..12 LOOP
                IF upper(substr(input, p, length(month_names[k]))) = month_names[k] THEN
                    mo := k; p := p + length(month_names[k]); matched := true; EXIT;
                END IF;
            END LOOP;
            IF NOT matched THEN
                FOR k IN 1..12 LOOP
                    IF upper(substr(input, p, 3)) = left(month_names[k], 3) THEN
                        mo := k; p := p + 3; matched := true; EXIT;
                    END IF;
                END LOOP;
            END IF;
            IF NOT matched THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01843: not a valid month'; END IF;
            CONTINUE;
        END IF;
        IF element IN ('DAY', 'DY') THEN
            matched := false;
            FOR k IN 1..7 LOOP
                IF upper(substr(input, p, length(day_names[k]))) = day_names[k] THEN
                    p := p + length(day_names[k]); matched := true; EXIT;
                ELSIF upper(substr(input, p, 3)) = left(day_names[k], 3) THEN
                    p := p + 3; matched := true; EXIT;
                END IF;
            END LOOP;
            IF NOT matched THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01846: not a valid day of the week'; END IF;
            CONTINUE;
        END IF;

        -- a number of at most so many digits
        IF p > n THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01840: input value not long enough for date format'; END IF;
        digits := substring(substr(input, p) FROM '^[0-9]{1,' || CASE element
            WHEN 'SSSSS' THEN 5 WHEN 'YYYY' THEN 4 WHEN 'RRRR' THEN 4 WHEN 'YYY' THEN 3 WHEN 'Y' THEN 1 ELSE 2 END || '}');
        IF digits IS NULL THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01858: a non-numeric character was found where a numeric was expected';
        END IF;
        p := p + length(digits);
        value := digits::integer;
        CASE element
            WHEN 'YYYY', 'RRRR' THEN y := value;
            WHEN 'YYY' THEN y := current_year / 1000 * 1000 + value;
            WHEN 'YY' THEN y := current_year / 100 * 100 + value;
            WHEN 'RR' THEN
                century := current_year / 100 * 100;
                IF current_year % 100 < 50 THEN
                    y := CASE WHEN value < 50 THEN century + value ELSE century - 100 + value END;
                ELSE
                    y := CASE WHEN value < 50 THEN century + 100 + value ELSE century + value END;
                END IF;
            WHEN 'Y' THEN y := current_year / 10 * 10 + value;
            WHEN 'MM' THEN mo := value;
            WHEN 'DD' THEN d := value;
            WHEN 'HH24' THEN h := value;
            WHEN 'HH12', 'HH' THEN
                h := value;
                twelve_hour := true;
                IF h < 1 OR h > 12 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01849: hour must be between 1 and 12'; END IF;
            WHEN 'MI' THEN mi := value;
            WHEN 'SS' THEN s := value;
            WHEN 'SSSSS' THEN h := value / 3600; mi := value / 60 % 60; s := value % 60;
        END CASE;
    END LOOP;
    IF rtrim(substr(input, p), ' ') <> '' THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01830: date format picture ends before converting entire input string';
    END IF;
    IF twelve_hour THEN h := h % 12 + CASE WHEN pm THEN 12 ELSE 0 END; END IF;
    IF y = 0 THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
    END IF;
    IF mo < 1 OR mo > 12 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01843: not a valid month'; END IF;
    IF d < 1 OR d > extract(day FROM make_date(y, mo, 1) + interval '1 month' - interval '1 day') THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01847: day of month must be between 1 and last day of month';
    END IF;
    IF h > 23 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01850: hour must be between 0 and 23'; END IF;
    IF mi > 59 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01851: minutes must be between 0 and 59'; END IF;
    IF s > 59 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01852: seconds must be between 0 and 59'; END IF;
    RETURN make_timestamp(y, mo, d, h, mi, s);
END $$;
-- Without a format: the session date format, with or without the time.
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_date(input text) RETURNS timestamp LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT ss_oracle.ora_to_date(input, CASE WHEN length(input) > 10 THEN 'YYYY-MM-DD HH24:MI:SS' ELSE 'YYYY-MM-DD' END)
$$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_date(v timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT v $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_to_date(v timestamp, format text) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT v $$;

-- TRUNC/ROUND of a date to the unit an Oracle format names ('DD' if none).
CREATE OR REPLACE FUNCTION ss_oracle.ora_date_unit(v timestamp, format text, rounding boolean) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    f text := upper(format);
    day_start timestamp := date_trunc('day', v);
BEGIN
    IF v IS NULL OR format IS NULL THEN RETURN NULL; END IF;
    IF f IN ('DD', 'DDD', 'J') THEN
        RETURN day_start + CASE WHEN rounding AND extract(hour FROM v) >= 12 THEN interval '1 day' ELSE interval '0' END;
    ELSIF f IN ('HH', 'HH12', 'HH24') THEN
        RETURN date_trunc('hour', v) + CASE WHEN rounding AND extract(minute FROM v) >= 30 THEN interval '1 hour' ELSE interval '0' END;
    ELSIF f = 'MI' THEN
        RETURN date_trunc('minute', v) + CASE WHEN rounding AND extract(second FROM v) >= 30 THEN interval '1 minute' ELSE interval '0' END;
    ELSIF f IN ('MM', 'MON', 'MONTH', 'RM') THEN
        RETURN date_trunc('month', v) + CASE WHEN rounding AND extract(day FROM v) >= 16 THEN interval '1 month' ELSE interval '0' END;
    ELSIF f IN ('YYYY', 'YEAR', 'YYY', 'YY', 'Y', 'SYYYY', 'RRRR', 'RR') THEN
        RETURN date_trunc('year', v) + CASE WHEN rounding AND extract(month FROM v) >= 7 THEN interval '1 year' ELSE interval '0' END;
    ELSIF f = 'Q' THEN
        RETURN date_trunc('quarter', v);
    ELSIF f IN ('D', 'DY', 'DAY') THEN
        RETURN day_start - extract(dow FROM v)::integer * interval '1 day';
    ELSIF f = 'IW' THEN
        RETURN date_trunc('week', v);
    END IF;
    RAISE EXCEPTION USING MESSAGE = 'ORA-01899: bad precision specifier';
END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_trunc(v timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT date_trunc('day', v) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_trunc(v timestamp, format text) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_date_unit(v, format, false) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_round(v timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_date_unit(v, 'DD', true) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_round(v timestamp, format text) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT ss_oracle.ora_date_unit(v, format, true) $$;

-- The last day of a month maps to the last day of the target month.
CREATE OR REPLACE FUNCTION ss_oracle.ora_last_day(v timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT date_trunc('month', v) + interval '1 month' - interval '1 day' + (v OPERATOR(pg_catalog.-) date_trunc('day', v)) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_add_months(v timestamp, months numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN v = ss_oracle.ora_last_day(v) THEN ss_oracle.ora_last_day(v + trunc(months)::integer * interval '1 month')
            ELSE v + trunc(months)::integer * interval '1 month' END
$$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN extract(day FROM a) = extract(day FROM b) OR (a::date = ss_oracle.ora_last_day(a)::date AND b::date = ss_oracle.ora_last_day(b)::date)
            THEN ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b))
            ELSE (extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b)
                 + ((extract(day FROM a) + (extract(epoch FROM a) - extract(epoch FROM date_trunc('day', a))) / 86400)
                    - (extract(day FROM b) + (extract(epoch FROM b) - extract(epoch FROM date_trunc('day', b))) / 86400)) / 31 END
$$;

-- Day arithmetic, to the second. Inside the runtime, date - date is the
-- catalog's (an interval): the runtime's own operator answers days.
CREATE OR REPLACE FUNCTION ss_oracle.ora_add(a timestamp, days numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT a + round(days * 86400) * interval '1 second' $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_add(days numeric, a timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT a + round(days * 86400) * interval '1 second' $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_sub(a timestamp, days numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT a - round(days * 86400) * interval '1 second' $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_sub(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT extract(epoch FROM a OPERATOR(pg_catalog.-) b) / 86400 $$;

-- What Oracle refuses to compute with dates.
CREATE OR REPLACE FUNCTION ss_oracle.ora_date_refused(message text) RETURNS numeric LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = message;
END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_add(a timestamp, b timestamp) RETURNS timestamp LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = 'ORA-00975: date + date not allowed';
END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_mul(a timestamp, b numeric) RETURNS numeric LANGUAGE sql VOLATILE AS
$$ SELECT ss_oracle.ora_date_refused('ORA-00932: inconsistent datatypes: expected NUMBER got DATE') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_mul(a numeric, b timestamp) RETURNS numeric LANGUAGE sql VOLATILE AS
$$ SELECT ss_oracle.ora_date_refused('ORA-00932: inconsistent datatypes: expected NUMBER got DATE') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_mul(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql VOLATILE AS
$$ SELECT ss_oracle.ora_date_refused('ORA-00932: inconsistent datatypes: expected NUMBER got DATE') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_div(a timestamp, b numeric) RETURNS numeric LANGUAGE sql VOLATILE AS
$$ SELECT ss_oracle.ora_date_refused('ORA-00932: inconsistent datatypes: expected NUMBER got DATE') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_div(a numeric, b timestamp) RETURNS numeric LANGUAGE sql VOLATILE AS
$$ SELECT ss_oracle.ora_date_refused('ORA-00932: inconsistent datatypes: expected NUMBER got DATE') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_div(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql VOLATILE AS
$$ SELECT ss_oracle.ora_date_refused('ORA-00932: inconsistent datatypes: expected NUMBER got DATE') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_sub(a numeric, b timestamp) RETURNS numeric LANGUAGE sql VOLATILE AS
$$ SELECT ss_oracle.ora_date_refused('ORA-00932: inconsistent datatypes: expected NUMBER got DATE') $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_neg(a timestamp) RETURNS numeric LANGUAGE sql VOLATILE AS
$$ SELECT ss_oracle.ora_date_refused('ORA-00932: inconsistent datatypes: expected NUMBER got DATE') $$;

-- Sequences are the server's own; an unknown name is Oracle's error.
CREATE OR REPLACE FUNCTION ss_oracle.ora_nextval(sequence_name text) RETURNS bigint LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    s regclass := to_regclass(sequence_name);
BEGIN
    IF s IS NULL THEN RAISE EXCEPTION USING MESSAGE = 'ORA-02289: sequence does not exist'; END IF;
    RETURN nextval(s);
END $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_currval(sequence_name text) RETURNS bigint LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    s regclass := to_regclass(sequence_name);
BEGIN
    IF s IS NULL THEN RAISE EXCEPTION USING MESSAGE = 'ORA-02289: sequence does not exist'; END IF;
    RETURN currval(s);
EXCEPTION WHEN object_not_in_prerequisite_state THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-08002: sequence ' || upper(sequence_name) || '.CURRVAL is not yet defined in this session';
END $$;
)SQL";
}

// This is the last part of the install script and of runtimeDigest's input, because its operators
// are built on functions from every earlier part: ora_to_number, ora_to_char, ora_add and ora_sub.
// The operators take effect through the search path that prepareSession sets (own schema, then
// ss_oracle, then pg_catalog), so an unqualified comparison of a text value with a numeric one
// resolves here. For example, a text value '007' = 7 compares 7 with 7 and is true, while 'abc' =
// 7 raises ORA-01722. Likewise 123 LIKE '12%' matches the text '123', and 0.5 LIKE '.%' matches
// '.5'.
std::string_view runtimeOperators() {
    // ora_operator_defined requires oprcode <> 0 because a shell, made when an operator is named
    // as another's COMMUTATOR or NEGATOR, has no function yet and must still count as missing. For
    // k = 1, creating = on (text, numeric) leaves shells for = on (numeric, text) and <> on (text,
    // numeric). The next check sees the first shell as undefined, and CREATE OPERATOR fills it in.
    // Each comparison's commutator swaps sides (a < b is b > a), and its negator is the opposite
    // test (< against >=). The two + operators are each other's commutator, and ora_add picks its
    // overload by argument types.
    return R"SQL(
-- Where a text column meets a number column in a comparison, Oracle compares
-- numbers (ORA-01722 for text that holds none). These operators, found before
-- the catalog's on the connection's search path, give that to every such
-- comparison the translation cannot see the types of.
CREATE OR REPLACE FUNCTION ss_oracle.ora_text_eq(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_oracle.ora_to_number(a) = b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_text_ne(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_oracle.ora_to_number(a) <> b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_text_lt(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_oracle.ora_to_number(a) < b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_text_le(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_oracle.ora_to_number(a) <= b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_text_gt(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_oracle.ora_to_number(a) > b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_text_ge(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_oracle.ora_to_number(a) >= b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_number_eq(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a = ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_number_ne(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a <> ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_number_lt(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a < ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_number_le(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a <= ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_number_gt(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a > ss_oracle.ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_number_ge(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a >= ss_oracle.ora_to_number(b) $$;

-- Operators have no CREATE OR REPLACE: each is made once. Naming one as
-- another's commutator or negator leaves a shell until it is made itself.
CREATE OR REPLACE FUNCTION ss_oracle.ora_operator_defined(op text, leftarg text, rightarg text) RETURNS boolean
LANGUAGE sql STABLE AS $$
SELECT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace s ON s.oid = o.oprnamespace
               WHERE s.nspname = 'ss_oracle' AND o.oprname = op AND o.oprleft = leftarg::regtype
                 AND o.oprright = rightarg::regtype AND o.oprcode <> 0)
$$;
DO $$
DECLARE
    ops constant text[] := ARRAY['=', '<>', '<', '<=', '>', '>='];
    names constant text[] := ARRAY['eq', 'ne', 'lt', 'le', 'gt', 'ge'];
    commutators constant text[] := ARRAY['=', '<>', '>', '>=', '<', '<='];
    negators constant text[] := ARRAY['<>', '=', '>=', '>', '<=', '<'];
    k integer;
BEGIN
    FOR k IN 1..6 LOOP
        IF NOT ss_oracle.ora_operator_defined(ops[k], 'text', 'numeric') THEN
            EXECUTE format('CREATE OPERATOR ss_oracle.%s (LEFTARG = text, RIGHTARG = numeric, FUNCTION = ss_oracle.ora_text_%s,'
                           ' COMMUTATOR = OPERATOR(ss_oracle.%s), NEGATOR = OPERATOR(ss_oracle.%s))',
                           ops[k], names[k], commutators[k], negators[k]);
        END IF;
        IF NOT ss_oracle.ora_operator_defined(ops[k], 'numeric', 'text') THEN
            EXECUTE format('CREATE OPERATOR ss_oracle.%s (LEFTARG = numeric, RIGHTARG = text, FUNCTION = ss_oracle.ora_number_%s,'
                           ' COMMUTATOR = OPERATOR(ss_oracle.%s), NEGATOR = OPERATOR(ss_oracle.%s))',
                           ops[k], names[k], commutators[k], negators[k]);
        END IF;
    END LOOP;
END $$;

-- LIKE on a number matches its text, as Oracle converts it (a code search
-- over a numeric code column).
CREATE OR REPLACE FUNCTION ss_oracle.ora_number_like(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_oracle.ora_to_char(a) LIKE b $$;
CREATE OR REPLACE FUNCTION ss_oracle.ora_number_not_like(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ss_oracle.ora_to_char(a) NOT LIKE b $$;
DO $$
BEGIN
    IF NOT ss_oracle.ora_operator_defined('~~', 'numeric', 'text') THEN
        CREATE OPERATOR ss_oracle.~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = ss_oracle.ora_number_like,
                                      NEGATOR = OPERATOR(ss_oracle.!~~));
    END IF;
    IF NOT ss_oracle.ora_operator_defined('!~~', 'numeric', 'text') THEN
        CREATE OPERATOR ss_oracle.!~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = ss_oracle.ora_number_not_like,
                                       NEGATOR = OPERATOR(ss_oracle.~~));
    END IF;
END $$;

-- Day arithmetic written with the operators themselves (in views and
-- statements the translation leaves as they are).
DO $$
BEGIN
    IF NOT ss_oracle.ora_operator_defined('+', 'timestamp', 'numeric') THEN
        CREATE OPERATOR ss_oracle.+ (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = ss_oracle.ora_add,
                                    COMMUTATOR = OPERATOR(ss_oracle.+));
    END IF;
    IF NOT ss_oracle.ora_operator_defined('+', 'numeric', 'timestamp') THEN
        CREATE OPERATOR ss_oracle.+ (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = ss_oracle.ora_add,
                                    COMMUTATOR = OPERATOR(ss_oracle.+));
    END IF;
    IF NOT ss_oracle.ora_operator_defined('-', 'timestamp', 'numeric') THEN
        CREATE OPERATOR ss_oracle.- (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = ss_oracle.ora_sub);
    END IF;
    IF NOT ss_oracle.ora_operator_defined('-', 'timestamp', 'timestamp') THEN
        CREATE OPERATOR ss_oracle.- (LEFTARG = timestamp, RIGHTARG = timestamp, FUNCTION = ss_oracle.ora_sub);
    END IF;
END $$;
)SQL";
}

}  // namespace platform::db::postgres
