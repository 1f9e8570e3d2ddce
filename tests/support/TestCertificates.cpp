/*
 * Generates the test certificate authorities and server identities once per process by running the
 * openssl command in a temporary folder that lives until the process exits. makeCertificates
 * drives TOpenSsl. Each make call leaves NAME.key and NAME.pem in that folder, and signed
 * certificates also leave NAME.csr and NAME.ext, so an authority must be made before anything it
 * signs. The read and identity calls then load those files into the returned struct.
 * TestCertificates keeps the result in a function-local static, so openssl runs only on the first
 * call; if that call throws, the static stays uninitialised and a later call tries again.
 */
#include "TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// All file names in the arguments are bare, so they resolve against FFolder, the process's working
// directory.
class TOpenSsl
{
public:
    explicit TOpenSsl(const QString& folder)
        : FFolder(folder)
    {
    }

    void run(const QStringList& arguments) const
    {
        QProcess process;
        process.setWorkingDirectory(FFolder);
        // Merging stderr into stdout lets the exception message carry whatever openssl printed.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("openssl"), arguments);
        // Fails when openssl has not ended within 30 seconds, crashed, or exited with a nonzero
        // code.
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0)
            throw std::runtime_error("openssl " + arguments.join(u' ').toStdString()
                + " failed: " + process.readAll().toStdString());
    }

    void makeAuthority(const QString& name) const
    {
        // A self-signed certificate valid for 3 days; CA:TRUE with keyCertSign is what lets it
        // sign the server and intermediate certificates below.
        run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
            name + ".key", "-out", name + ".pem", "-days", "3", "-subj", "/CN=Dovanel " + name, "-addext",
            "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    }

    // An intermediate authority, signed by authority.
    void makeIntermediate(const QString& name, const QString& authority) const
    {
        run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
            name + ".key", "-out", name + ".csr", "-subj", "/CN=Dovanel " + name});
        writeExtensions(name, "basicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\n");
        // -CAcreateserial creates the authority's serial file when it is missing, so one authority
        // can sign several certificates in turn.
        run({"x509", "-req", "-in", name + ".csr", "-CA", authority + ".pem", "-CAkey", authority + ".key",
            "-CAcreateserial", "-out", name + ".pem", "-days", "3", "-extfile", name + ".ext"});
    }

    void makeServer(const QString& name, const QString& authority, const QString& altNames) const
    {
        run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
            name + ".key", "-out", name + ".csr", "-subj", "/CN=" + name});
        writeExtensions(name,
            "subjectAltName=" + altNames
                + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nkeyUsage=digitalSignature\n");
        // Valid for 2 days, so the server certificate expires before the 3-day authority that
        // signed it.
        run({"x509", "-req", "-in", name + ".csr", "-CA", authority + ".pem", "-CAkey", authority + ".key",
            "-CAcreateserial", "-out", name + ".pem", "-days", "2", "-extfile", name + ".ext"});
    }

    void writeExtensions(const QString& name, const QString& text) const
    {
        QFile extensions(FFolder + "/" + name + ".ext");
        // A short write counts as failure, just like a failed open.
        if (!extensions.open(QIODevice::WriteOnly) || extensions.write(text.toUtf8()) != text.toUtf8().size())
            throw std::runtime_error("cannot write the certificate extensions");
    }

    QByteArray read(const QString& file) const
    {
        QFile in(FFolder + "/" + file);
        if (!in.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.toStdString());
        return in.readAll();
    }

    TServerIdentity identity(const QString& name) const
    {
        // The key is read as EC in PEM form, matching the ec keys that every make call generates;
        // a null certificate or key means the file did not parse.
        TServerIdentity result {
            QSslCertificate(read(name + ".pem")), QSslKey(read(name + ".key"), QSsl::Ec, QSsl::Pem)};
        if (result.certificate.isNull() || result.key.isNull())
            throw std::runtime_error("cannot load the certificate " + name.toStdString());
        return result;
    }

private:
    QString FFolder;
};

TTestCertificates makeCertificates()
{
    // Kept for the life of the process: curl reads the authority's file.
    static QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder for the test certificates");
    const TOpenSsl openssl(folder.path());
    openssl.makeAuthority("authority");
    openssl.makeAuthority("stranger");
    // The same names serve localhost, untrusted and local, so those three differ only in who
    // signed them.
    const QString local = "DNS:localhost,IP:127.0.0.1";
    openssl.makeServer("localhost", "authority", local);
    openssl.makeServer("wrong", "authority", "DNS:wrong.example");
    // Signed by stranger, whose certificate is handed out only as PEM bytes and is never made the
    // trusted authority.
    openssl.makeServer("untrusted", "stranger", local);
    openssl.makeAuthority("local-root");
    // The root must exist before the intermediate, and the intermediate before local, because each
    // signs the next.
    openssl.makeIntermediate("local-intermediate", "local-root");
    openssl.makeServer("local", "local-intermediate", local);

    TTestCertificates result;
    result.authority = QSslCertificate(openssl.read("authority.pem"));
    result.authorityFile = folder.filePath("authority.pem");
    result.localhost = openssl.identity("localhost");
    result.wrongHost = openssl.identity("wrong");
    result.untrusted = openssl.identity("untrusted");
    result.untrustedAuthority = openssl.read("stranger.pem");
    result.local = openssl.identity("local");
    // Joining the two PEM texts yields one text that holds the root followed by the intermediate.
    result.localAuthority = openssl.read("local-root.pem") + openssl.read("local-intermediate.pem");
    return result;
}

} // namespace

const TTestCertificates& TestCertificates()
{
    static const TTestCertificates certificates = makeCertificates();
    return certificates;
}
