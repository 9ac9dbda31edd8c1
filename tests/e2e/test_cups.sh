#!/usr/bin/env bash
# Printing through a real CUPS scheduler: a private cupsd on a socket in the
# scratch directory, its default queue the PDF printer (cups-pdf), and a raw
# queue whose backend keeps the bytes it receives. A plan with two
# checkpoints printed from the planner comes out as a one-page PDF that is
# not blank; with SKY_PRINT_RAW=1 and LPDEST naming the raw queue, that
# queue receives the code page 437 page. Skipped where no scheduler can run.
source "$(dirname "$0")/lib.sh"

for tool in cupsd lpadmin lpstat lp pdfinfo pdftoppm; do
    command -v "$tool" >/dev/null 2>&1 || PATH="$PATH:/usr/sbin" command -v "$tool" >/dev/null 2>&1 ||
        sky_skip "no $tool here (scripts/setup test installs cups, printer-driver-cups-pdf and poppler-utils)"
done
PATH="$PATH:/usr/sbin"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -r "$ppd" ] && [ -e /usr/lib/cups/backend/cups-pdf ] || sky_skip "no PDF printer (printer-driver-cups-pdf) here"
# The scheduler runs the PDF printer's backend as root only when it is root.
[ "$(id -u)" -eq 0 ] || sky_skip "the PDF printer needs the scheduler to run as root"

# The scheduler's own tree: configuration, spool, state and logs, and its
# programs (the system's, plus a backend that keeps what it is sent).
cups=$SKY_TMP/cups
mkdir -p "$cups"/{conf/ppd,spool/tmp,cache,state,log,bin/backend}
chmod 755 "$SKY_TMP" "$cups" "$cups/bin" "$cups/bin/backend"
chmod 1777 "$cups/spool/tmp"
for d in /usr/lib/cups/*; do
    [ "${d##*/}" = backend ] || ln -s "$d" "$cups/bin/"
done
ln -s /usr/lib/cups/backend/* "$cups/bin/backend/"
cat >"$cups/bin/backend/keep" <<'EOF'
#!/bin/sh
# keep:/path writes the job's bytes to /path.
[ $# -eq 0 ] && { echo 'direct keep "Unknown" "Keep the job in a file"'; exit 0; }
out=${DEVICE_URI#keep:}
if [ $# -ge 6 ]; then cat "$6"; else cat; fi >"$out.part" && mv "$out.part" "$out"
EOF
chmod 700 "$cups/bin/backend/keep"
sock=$cups/socket
cat >"$cups/conf/cupsd.conf" <<EOF
Listen $sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
cat >"$cups/conf/cups-files.conf" <<EOF
ServerRoot $cups/conf
ServerBin $cups/bin
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
SystemGroup root
EOF

cupsd -f -c "$cups/conf/cupsd.conf" -s "$cups/conf/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
cups_stop() {
    kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    [ -n "${title:-}" ] && rm -f "$pdf_out/$title"*.pdf
    [ -n "${made_out:-}" ] && rmdir "$pdf_out" 2>/dev/null
    sky_cleanup
}
trap cups_stop EXIT

export CUPS_SERVER=$sock HOME=$SKY_TMP/home
unset LPDEST PRINTER
mkdir -p "$HOME"
ln -s "$cups/log/error_log" "$SKY_TMP/hint"  # the scheduler's log goes with a failure
for ((i = 0; i < 100; i++)); do
    lpstat -r 2>/dev/null | grep -qx "scheduler is running" && break
    kill -0 "$cupsd_pid" 2>/dev/null || break
    sleep 0.1
done
lpstat -r 2>/dev/null | grep -qx "scheduler is running" ||
    sky_skip "the scheduler does not start here: $(cat "$cups/log/cupsd.out" "$cups/log/error_log" 2>/dev/null | tail -3)"

# The PDF printer, as the README adds it, made the default; the raw queue.
lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null && lpadmin -d PDF ||
    sky_fail "lpadmin could not add the PDF printer"
lpadmin -p dotmatrix -E -v "keep:$SKY_TMP/raw.job" -m raw 2>/dev/null || sky_fail "lpadmin could not add the raw queue"
[ "$(lpstat -d)" = "system default destination: PDF" ] || sky_fail "lpstat -d: $(lpstat -d)"

# cups-pdf writes into its Out directory (the job owner's ~/PDF as shipped),
# naming the file after the job; the job's name is this run's own.
user=$(id -un)
home=$(getent passwd "$user" | cut -d: -f6)
pdf_out=$(sed -n 's/^Out[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
pdf_out=${pdf_out:-'${HOME}/PDF'}
pdf_out=${pdf_out//'${HOME}'/$home}
pdf_out=${pdf_out//'${USER}'/$user}
title=skyplan$$x$RANDOM
[ -d "$pdf_out" ] || made_out=1

demo=$SKY_TMP/demo
sky_init "$demo"
SKY_WORK=$demo

# Start the planner with extra environment, open a plan with two
# checkpoints and print it.
print_plan() {
    sky_start_faked "env $* '$SKY_BUILD/skypln'"
    sky_plan_with_checkpoints
    sky_type "p"
    sky_wait_gone "Printing Flight Plan...."
    sky_expect_row 5 "Departure Airport... DALLAS LOVE FIELD"
}

pdf_of_job() { compgen -G "$pdf_out/$title*.pdf" >/dev/null; }

print_plan "SKY_LP_OPTIONS='job-name=$title'"
sky_until "no PDF from the PDF printer in $pdf_out" pdf_of_job
pdf=$(compgen -G "$pdf_out/$title*.pdf" | head -n 1)
sky_until "the PDF is not complete" pdfinfo "$pdf" >/dev/null 2>&1
pages=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages:[[:space:]]*//p')
[ "$pages" = 1 ] || sky_fail "the PDF has $pages pages"
# Rendered in grey at 50 dpi: the text darkens a share of the pixels, far
# from none and far from all.
pdftoppm -q -r 50 -gray "$pdf" >"$SKY_TMP/page.pgm" || sky_fail "pdftoppm could not render the PDF"
read -r width height < <(sed -n 2p "$SKY_TMP/page.pgm")
dark=$(tail -c $((width * height)) "$SKY_TMP/page.pgm" | od -An -v -tu1 | tr -s ' ' '\n' | awk '$1 != "" && $1 < 160' | wc -l)
total=$((width * height))
[ "$dark" -gt 1000 ] && [ "$dark" -lt $((total / 4)) ] ||
    sky_fail "the rendered page has $dark dark pixels of $total"
sky_pass "the plan printed to the PDF printer: one page, $dark dark pixels of $total"

# Raw, to the queue LPDEST names: the page arrives as code page 437 bytes.
print_plan "SKY_PRINT_RAW=1 LPDEST=dotmatrix"
sky_wait_file "$SKY_TMP/raw.job"
job=$SKY_TMP/raw.job
[ "$(tail -c 3 "$job" | od -An -c | tr -d ' ')" = '\f\r\n' ] || sky_fail "the raw page does not end with the form feed line"
[ "$(grep -c $'\r$' "$job")" = "$(wc -l <"$job")" ] || sky_fail "raw lines not ended by CR LF"
grep -q $'^  Wind Bearing FROM : 0\xF8  @ Windspeed : 0 MPH\r$' "$job" ||
    sky_fail "no code page 437 degree sign: $(grep -a "Wind Bearing" "$job" | od -c | head -3)"
grep -q $'\xC2\xB0' "$job" && sky_fail "UTF-8 in the raw page"
grep -q $'^       HOBBY                0        1:44          _____          17.3\r$' "$job" ||
    sky_fail "no checkpoint row in the raw page"
[ "$(compgen -G "$pdf_out/$title*.pdf" | wc -l)" = 1 ] || sky_fail "the raw page went to the PDF printer too"
sky_pass "SKY_PRINT_RAW=1 LPDEST=dotmatrix: the raw queue received the code page 437 page"

# A queue LPDEST names that does not exist: not ready, nothing sent.
sky_start "env LPDEST=nowhere '$SKY_BUILD/skypln'"
sky_open_plan "181" 843
sky_type "p"
sky_wait " Printer is not ready "
sky_pass "LPDEST naming no queue: the printer is not ready"
