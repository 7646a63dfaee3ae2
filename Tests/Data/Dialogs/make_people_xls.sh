#!/usr/bin/env bash
# Writes people.xls, an Excel 97-2003 workbook of two sheets ("People" with a
# header, texts, numbers, dates, times and date-times; "Second" with one
# column), with gnumeric's ssconvert: bash make_people_xls.sh people.xls
set -euo pipefail
out=$(realpath -m "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
printf 'name,amount,day,time,at\nAnn & Co,1234.5,2026-12-17,18:00:00,2026-12-17 12:00:00\nZo\xc3\xab,42,2026-12-18,06:15:30,2026-12-18 00:30:00\n' >People.csv
printf 'x\n1\n' >Second.csv
ssconvert --merge-to=merged.gnumeric People.csv Second.csv
# The sheets are named after the files; without their extension here. The
# last column gets a format that shows the date-times' time.
zcat merged.gnumeric | sed -E 's/(People|Second)\.csv/\1/g' |
  perl -0pe 's/(<gnm:StyleRegion startCol="4"[^>]*>\s*<gnm:Style [^>]*Format=")yyyy-mm-dd"/$1yyyy-mm-dd hh:mm:ss"/' \
    >named.gnumeric
ssconvert named.gnumeric "$out"
