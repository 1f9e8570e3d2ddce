// Certificates for the local HTTPS stand-in server, made with the openssl
// command in a temporary folder: a test authority and a certificate it signs
// for localhost and 127.0.0.1, one for another host name, and one signed by an
// authority that nobody trusts.
#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

struct TServerIdentity
{
    QSslCertificate certificate;
    QSslKey key;
};

struct TTestCertificates
{
    QSslCertificate authority; // trust this one
    TServerIdentity localhost; // signed by authority, for localhost and 127.0.0.1
    TServerIdentity wrongHost; // signed by authority, for wrong.example only
    TServerIdentity untrusted; // for localhost and 127.0.0.1, signed by an unknown authority
    QString authorityFile; // authority as PEM, for curl
};

// Made once per process; throws std::runtime_error when openssl fails.
const TTestCertificates& TestCertificates();
