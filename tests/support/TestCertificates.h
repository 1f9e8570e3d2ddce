// Certificates for the local HTTPS stand-in server, made with the openssl
// command in a temporary folder: a test authority and a certificate it signs
// for localhost and 127.0.0.1, one for another host name, one signed by an
// authority that nobody trusts, and one signed by the intermediate of a local
// authority (a company's root and intermediate, as a machine may add them to
// its trusted roots).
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
    QByteArray untrustedAuthority; // the authority that signed untrusted, as PEM
    // For localhost and 127.0.0.1, signed by the local authority's
    // intermediate; the server sends it alone, without the intermediate.
    TServerIdentity local;
    QByteArray localAuthority; // its root and intermediate, one PEM text of two certificates
};

// Made once per process; throws std::runtime_error when openssl fails.
const TTestCertificates& TestCertificates();
