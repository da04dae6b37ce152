#!/usr/bin/env bash
# Makes the certificates of the version check tests in DIR with openssl:
#   ca.pem                     the test CA (handed to Zanto as the extra CA file)
#   server.pem, server.key     signed by it, for 127.0.0.1, localhost and updates.zanto.test
#   rogue.pem, rogue.key       the same names, signed by another CA that nobody trusts
set -euo pipefail
dir=$1
mkdir -p "$dir"
cd "$dir"
names="subjectAltName=DNS:localhost,DNS:updates.zanto.test,IP:127.0.0.1"

ca() { # name
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Zanto test $1" \
    -keyout "$1.key" -out "$1.pem" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}
leaf() { # name, signing CA
  openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout "$1.key" -out "$1.csr" 2>/dev/null
  printf '%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$names" >"$1.ext"
  openssl x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial -days 2 \
    -extfile "$1.ext" -out "$1.pem" 2>/dev/null
}

ca ca
leaf server ca
ca rogue-ca
leaf rogue rogue-ca
