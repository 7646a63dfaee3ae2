#!/usr/bin/env bash
# Runs a test program under Debian 12's own kernel:
#   run.sh WORK-FOLDER PROGRAM [ARGUMENTS...]
# boots the kernel tools/deps.sh unpacked in a small virtual machine whose
# only file system is a RAM disk holding busybox, the program and the
# libraries it loads, runs the program there and passes on its exit status.
# What the kernel grants a thread (its turn lengths) differs between kernels,
# and the machine that builds may run a newer one than the users do.
# Exit 77 (skipped) where no kernel image or qemu is at hand.
set -euo pipefail

work=$1
program=$(realpath "$2")
shift 2
kernel=$(compgen -G "/usr/local/lib/tarnwick-tests/kernel/boot/vmlinuz-*" | head -1 || true)
busybox=$(command -v busybox || true)
qemu=$(command -v qemu-system-x86_64 || true)
if [[ -z $kernel || -z $busybox || -z $qemu ]]; then
  echo "Kernel: no Debian kernel image, busybox or qemu here (tools/deps.sh installs them): skipped"
  exit 77
fi

root="$work/Kernel/root"
rm -rf "$root"
mkdir -p "$root"/{bin,proc,sys,tmp,dev}
cp "$busybox" "$root/bin/busybox"
copy() { mkdir -p "$root$(dirname "$1")" && cp -L "$1" "$root$1"; }
# The program goes to a place of its own: a build under /tmp would be hidden
# by the machine's own /tmp.
mkdir -p "$root/opt/test"
cp -L "$program" "$root/opt/test/"
# The program's libraries and the loader, at the paths the program asks for.
while read -r path; do
  copy "$path"
done < <(ldd "$program" | grep -oE '/[^ ]+' | sort -u)

{
  echo '#!/bin/busybox sh'
  echo '/bin/busybox mount -t proc proc /proc'
  echo '/bin/busybox mount -t sysfs sys /sys'
  echo '/bin/busybox mount -t tmpfs tmp /tmp'
  echo 'echo "Kernel: $(/bin/busybox uname -r)"'
  printf '%q ' "/opt/test/$(basename "$program")" "$@"
  echo
  echo 'echo "Kernel: exit status $?"'
  echo '/bin/busybox poweroff -f'
} >"$root/init"
chmod +x "$root/init"
(cd "$root" && find . | cpio -o -H newc --quiet | gzip -1) >"$work/Kernel/initrd.gz"

# Software emulation: a nested KVM was seen to take minutes where this takes seconds.
accel=(-accel tcg)
log="$work/Kernel/console.log"
timeout 600 "$qemu" "${accel[@]}" -m 1024 -smp 2 -nographic -no-reboot -nodefaults -serial stdio \
  -kernel "$kernel" -initrd "$work/Kernel/initrd.gz" \
  -append "console=ttyS0 panic=-1 quiet" </dev/null | tr -d '\r' | tee "$log"
status=$(sed -n 's/^Kernel: exit status \([0-9]*\)$/\1/p' "$log" | tail -1)
if [[ -z $status ]]; then
  echo "Kernel: the program's end was not seen (console in $log)" >&2
  exit 1
fi
exit "$status"
