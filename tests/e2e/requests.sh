# Requests the terminal refuses (an unknown reservation, a module that is not there or has no
# entry function, reading a file that holds no reservations, a bad day or table list) and one it
# carries out although its journal cannot be written.
source "$(dirname "$0")/lib.sh"

code=0
"$bin/reservas-terminal" --db "$db" --edit 99 2>"$work/edit.err" || code=$?
expect_equal "$code" "2" "exit code of an unknown reservation"
grep -q "99" "$work/edit.err" || fail "the message does not name the reservation: $(cat "$work/edit.err")"

mkdir "$work/alone"
cp "$bin/reservas-terminal" "$work/alone/"
code=0
LD_LIBRARY_PATH="$bin" "$work/alone/reservas-terminal" --db "$db" --new 2>"$work/load.err" || code=$?
expect_equal "$code" "3" "exit code without the module"
grep -q "Pkg_res01400" "$work/load.err" || fail "the message does not name the module: $(cat "$work/load.err")"

# A library without the entry function in the module's place.
mkdir "$work/stranger"
cp "$bin/reservas-terminal" "$work/stranger/"
echo "int stranger = 0;" | g++ -shared -fPIC -x c++ - -o "$work/stranger/libPkg_res01400.so"
code=0
LD_LIBRARY_PATH="$bin" "$work/stranger/reservas-terminal" --db "$db" --new 2>"$work/entry.err" || code=$?
expect_equal "$code" "3" "exit code without the entry function"
grep "$work/stranger/libPkg_res01400.so" "$work/entry.err" | grep -q "CriaInclusaoReserva" ||
    fail "the message does not name the module and its entry function: $(cat "$work/entry.err")"
! grep -q "gives no description" "$work/entry.err" || fail "the message gives no reason: $(cat "$work/entry.err")"

# Reading leaves a file without reservations, or no file at all, as it was.
sqlite3 "$work/other.db" "CREATE TABLE OUTRA (CDOUTRA TEXT);"
file_state() { if [ -e "$1" ]; then cksum <"$1"; else echo "absent"; fi; }
for file in "$work/other.db" "$work/missing.db"; do
    before=$(file_state "$file")
    for request in "--show 1" "--edit 1" "--list 08/12/2026" "--print 08/12/2026 $work/never.pdf" \
        "--find silva"; do
        code=0
        # shellcheck disable=SC2086
        "$bin/reservas-terminal" --db "$file" $request 2>"$work/read.err" || code=$?
        expect_equal "$code" "2" "exit code of $request on $file"
        grep -q "$file" "$work/read.err" || fail "$request does not name $file: $(cat "$work/read.err")"
        expect_equal "$(file_state "$file")" "$before" "$file after $request"
    done
done

# The settings file names the database when the command line does not, as written.
mkdir -p "$work/config/reservas-terminal"
echo "db=$work/missing.db" >"$work/config/reservas-terminal/reservas-terminal.conf"
code=0
XDG_CONFIG_HOME="$work/config" "$bin/reservas-terminal" --list 2026-12-08 2>"$work/settings.err" || code=$?
expect_equal "$code" "2" "exit code of --list on the database of the settings file"
grep -q "$work/missing.db" "$work/settings.err" ||
    fail "--list does not read the database of the settings file: $(cat "$work/settings.err")"
echo "db=$work/loja 2, centro/reservas.db" >"$work/config/reservas-terminal/reservas-terminal.conf"
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" "$bin/reservas-terminal" --tables 1:4 ||
    fail "--tables on the database of the settings file exited with $?"
[ -f "$work/loja 2, centro/reservas.db" ] || fail "--tables did not change the database of the settings file"
[ ! -e "$work/data" ] || fail "--tables changed the default database: $(find "$work/data")"

# The command line is read before any screen is needed: each row is the exit code, what the
# output says, and the arguments.
while IFS='|' read -r expected says arguments; do
    code=0
    # shellcheck disable=SC2086
    output=$(env -u DISPLAY "$bin/reservas-terminal" $arguments 2>&1) || code=$?
    expect_equal "$code" "$expected" "exit code of '$arguments' without a display"
    grep -q -e "$says" <<<"$output" || fail "'$arguments' does not say '$says': $output"
done <<'ROWS'
0|^Usage: reservas-terminal |--help
0|ask_operator|--help
0|^reservas-terminal [0-9]|--version
2|bogus|--bogus
2|edit|--edit
2|abc|--edit abc
2|--new|--new --edit 1
2|xvfb-run|--new
2|xvfb-run|
2|list|--list
2|31/02/2026|--list 31/02/2026
2|--tables|--list 08/12/2026 --tables 1:4
2|--fullscreen|--fullscreen --new
2|"1:x"|--tables 1:x
2|PGPASSWORD|--db postgresql://caixa:segredo@servidor/reservas --list 08/12/2026
2|servidor de reservas postgresql://reservas@127.0.0.1:1/reservas|--db postgresql://reservas@127.0.0.1:1/reservas --list 08/12/2026
ROWS

# Refused at once, never waiting, never repeating a password: each row is the configuration
# folder (one whose settings file is a FIFO, one that names a server with a password, or none),
# what the output says, and the arguments (WORK is the suite's folder).
mkfifo "$work/fifo"
mkdir -p "$work/fifo-config/reservas-terminal" "$work/password-config/reservas-terminal"
mkfifo "$work/fifo-config/reservas-terminal/reservas-terminal.conf"
echo "db=postgresql://caixa:S3cret@127.0.0.1:99999/reservas" >"$work/password-config/reservas-terminal/reservas-terminal.conf"
while IFS='|' read -r config says arguments; do
    code=0
    # shellcheck disable=SC2086
    output=$(XDG_CONFIG_HOME="$work/$config" timeout 20 env -u DISPLAY "$bin/reservas-terminal" ${arguments//WORK/$work} 2>&1) || code=$?
    expect_equal "$code" "2" "exit code of '$arguments' with $config (124: it waited)"
    grep -q -e "$says" <<<"$output" || fail "'$arguments' with $config does not say '$says': $output"
    ! grep -q "S3cret" <<<"$output" || fail "'$arguments' with $config repeats the password: $output"
done <<'ROWS'
none|não é um arquivo comum|--db WORK/fifo --list 08/12/2026
none|não é um arquivo comum|--db WORK/fifo --tables 1:4
none|não é um arquivo comum|--db WORK --show 1
none|não é um arquivo comum|--db /dev/zero --list 08/12/2026
none|O diário .*/fifo não é um arquivo comum|--db WORK/reservas.db --journal WORK/fifo --cancel 1
none|O diário /dev/full não é um arquivo comum|--db WORK/reservas.db --journal /dev/full --cancel 1
none|A imagem da tela .*/fifo não é um arquivo comum|--db WORK/reservas.db --screenshot WORK/fifo
none|A imagem da tela|--db WORK/reservas.db --screenshot WORK
fifo-config|O arquivo de configurações .* não é um arquivo comum|--db WORK/reservas.db --list 08/12/2026
password-config|reservas-terminal.conf, linha 1: "postgresql://caixa@127.0.0.1:99999/reservas"|--list 08/12/2026
none|"postgresql://caixa@127.0.0.1:99999/reservas"|--db postgresql://caixa:S3cret@127.0.0.1:99999/reservas --list 08/12/2026
none|"postgresql://caixa@servidor/reservas"|--db postgresql://caixa:S3cret%zz@servidor/reservas --list 08/12/2026
none|connect_timeout|--db postgresql://caixa@127.0.0.1:1/reservas?connect_timeout=0 --list 08/12/2026
none|A 2ª opção|--db postgresql://caixa@127.0.0.1:1/reservas?sslmode=disable&password%3DS3cret%20sslmode=disable --list 08/12/2026
none|A senha|--db postgresql://caixa@127.0.0.1:1/reservas?PASSWORD=S3cret --list 08/12/2026
none|"U+0661:U+0664" não é uma mesa|--db WORK/tables.db --tables ١:٤
ROWS

# A journal that can be written no more (as on a full disk: the terminal may write no file past
# 8 MiB, and the journal is past that) is said once; the reservation goes on.
# shellcheck disable=SC2016,SC2034 # expanded by the bash it starts; used by start_terminal
launch=(bash -c 'truncate -s 16M "$0" && trap "" XFSZ && ulimit -f 8192 && exec "$@"' "$journal")
restaurant_tables ""
start_terminal --new
type_entries "Rui Alves" "$(day_ahead 2 +%d%m%Y)" "1200" "1300" "1155556666" "2" "almoço"
xdotool key Return
answer_message
expect_exit 0
# shellcheck disable=SC2034 # used by start_terminal
launch=()
expect_equal "$(grep -c "cannot write the journal $journal" "$errors")" "1" "reports of the journal that cannot be written"
expect_equal "$(stored_field 1 NMRESMESA)" "Rui Alves" "name stored without a journal"
listed=$("$bin/reservas-terminal" --db "$db" --list "$(day_ahead 2 +%Y-%m-%d)")
expect_equal "$(grep -c . <<<"$listed")" "1" "reservations listed on their day"
grep -q '"NMRESMESA":"Rui Alves"' <<<"$listed" || fail "--list does not show the reservation: $listed"
for request in "rui al|1" "55556666|1" "r%i|0"; do
    found=$("$bin/reservas-terminal" --db "$db" --find "${request%|*}") || fail "--find ${request%|*} exited with $?"
    expect_equal "$(grep -c '"NMRESMESA":"Rui Alves"' <<<"$found")" "${request#*|}" "reservations found for ${request%|*}"
done

# The day on paper without a display: a PDF, journalled, that names the guest.
code=0
env -u DISPLAY "$bin/reservas-terminal" --db "$db" --journal "$work/print.jsonl" \
    --print "$(day_ahead 2 +%d/%m/%Y)" "$work/day.pdf" 2>"$work/print.err" || code=$?
expect_equal "$code" "0" "exit code of --print: $(cat "$work/print.err")"
expect_equal "$(head -c 5 "$work/day.pdf")" "%PDF-" "start of the printed file"
grep -q "\"event\":\"printed\".*\"file\":\"$work/day.pdf\"" "$work/print.jsonl" ||
    fail "--print is not journalled: $(cat "$work/print.jsonl")"
[ ! -e "$work/never.pdf" ] || fail "--print wrote a file for a database it could not read"

# Cancelling from the command line: once, journalled; a second time, an unknown number and an
# edit of the cancelled reservation are refused with the reason.
code=0
"$bin/reservas-terminal" --db "$db" --journal "$work/cancel.jsonl" --cancel 1 2>"$work/cancel.err" || code=$?
expect_equal "$code" "0" "exit code of --cancel 1"
grep -q '"event":"cancelled".*"nrresmesa":"1"' "$work/cancel.jsonl" || fail "--cancel is not journalled: $(cat "$work/cancel.jsonl")"
expect_equal "$(stored_field 1 IDSTRESMESA)" "C" "status after --cancel"
for request in "--cancel 1|cancelled already" "--cancel 9|no stored reservation" "--edit 1|cancelada"; do
    code=0
    # shellcheck disable=SC2086
    "$bin/reservas-terminal" --db "$db" ${request%%|*} 2>"$work/refused.err" || code=$?
    expect_equal "$code" "2" "exit code of ${request%%|*}"
    grep -q "${request#*|}" "$work/refused.err" || fail "${request%%|*} does not say '${request#*|}': $(cat "$work/refused.err")"
done
# Last, so that a missing tool never hides a failure: the printed day names its guest.
if ! command -v pdftotext >/dev/null; then
    echo "SKIP: pdftotext is missing (Debian's poppler-utils): the printed text was not read"
    exit 0
fi
grep -q "Rui Alves" <(pdftotext "$work/day.pdf" -) || fail "the printed day does not name its guest: $(pdftotext "$work/day.pdf" -)"
echo "1 passed, 0 failed"
