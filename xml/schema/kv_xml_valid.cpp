#include "xml/schema/kv_xml_valid.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/schemasInternals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

using namespace Qt::StringLiterals;

namespace {

const QString kErroValidacao = u"Erro ao tentar validar a estrutura do xml: "_s;

QString fromXml(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

// A URI with a scheme ("http:", "ftp:", "file:"...); one letter before ":" is a drive.
bool hasScheme(const QString &location)
{
    static const QRegularExpression scheme(u"^[A-Za-z][A-Za-z0-9+.-]+:"_s);
    return scheme.match(location).hasMatch();
}

} // namespace

// One validation in progress: the state its libxml2 callbacks reach. The hooks that
// lead there are put in place by TKVXMLValidGanchos for each call into libxml2: the
// error handlers, which libxml2 keeps per thread, and the run of the calling thread.
// The entity loader is one for the whole process: ours is put in place once, and
// answers by the run of the thread that asks (the library's own loader when that thread
// has none). Runs may go on in several threads, each run in one thread at a time;
// several may be in progress in one thread, each fed in turn.
struct TKVXMLValidRun {
    TKVXMLValidRun(TKVXMLValid &validator, const QString &schemaFolder)
        : validator(validator), schemaFolder(schemaFolder)
    {
    }
    TKVXMLValidRun(const TKVXMLValidRun &) = delete;
    TKVXMLValidRun &operator=(const TKVXMLValidRun &) = delete;

    // Files below the schema's folder while the schema is compiled (the type files
    // it includes); nothing at all while the document is read.
    static xmlParserInputPtr loader(const char *url, const char *id, xmlParserCtxtPtr ctxt)
    {
        TKVXMLValidRun *run = current;
        if (!run)
            return libraryLoader(url, id, ctxt);
        const QString location = QString::fromUtf8(url ? url : "");
        if (!run->schemaFolder.isEmpty()) {
            QString path = location;
            if (path.startsWith(u"file:"_s, Qt::CaseInsensitive))
                path = QUrl(path).toLocalFile();
            else if (hasScheme(path))
                path.clear();
            if (!path.isEmpty() && !QFileInfo(path).exists())
                path = QUrl::fromPercentEncoding(path.toUtf8());
            const QString canonical = QFileInfo(path).canonicalFilePath();
            if (!canonical.isEmpty() && canonical.startsWith(run->schemaFolder + u'/'))
                return libraryLoader(QFile::encodeName(canonical).constData(), id, ctxt);
            run->refused << location;
        }
        return nullptr;
    }

    // Messages of libxml2 that no context claims (compiling the schema, I/O).
    static void technical(void *, xmlErrorPtr error)
    {
        if (current && error && error->level != XML_ERR_WARNING && error->message)
            current->technicalMessages << QString::fromUtf8(error->message).trimmed();
    }
    static void generic(void *, const char *, ...) {}

    // Errors of the document: well-formedness from the parser, validity from the schema.
    static void documentError(void *, xmlErrorPtr error)
    {
        TKVXMLValidRun *run = current;
        if (!run || !error || error->level == XML_ERR_WARNING)
            return;
        int line = error->line;
        int position = error->int2;
        // A streamed validity error has no node: the parser's position tells where.
        if (error->domain == XML_FROM_SCHEMASV && run->parser && run->parser->input) {
            line = run->parser->input->line;
            position = run->parser->input->col;
        }
        run->record(QString::fromUtf8(error->message ? error->message : "").trimmed(), line, position);
        // Past a well-formedness error the parser only guesses; the first one is the finding.
        if (error->level == XML_ERR_FATAL)
            run->stop();
    }

    // The schema's handler, then one notification per element in the all-errors mode.
    static void startElement(void *ctx,
                             const xmlChar *localname,
                             const xmlChar *prefix,
                             const xmlChar *uri,
                             int nbNamespaces,
                             const xmlChar **namespaces,
                             int nbAttributes,
                             int nbDefaulted,
                             const xmlChar **attributes)
    {
        TKVXMLValidRun *run = current;
        run->schemaStart(ctx, localname, prefix, uri, nbNamespaces, namespaces, nbAttributes, nbDefaulted, attributes);
        if (!run->validator.m_validAll || run->stopped)
            return;
        try {
            run->validator.NotifyObservers();
            if (run->validator.SubjectInfo().UserCanceled) {
                run->record(u"A validação foi cancelada pelo usuário."_s,
                            run->parser->input->line,
                            run->parser->input->col,
                            true);
                run->stop();
            }
        } catch (...) {
            run->failure = std::current_exception();
            run->stop();
        }
    }

    // Content the document does not carry itself is not read: an external entity
    // is an error; an internal one was already read by the parser.
    static void reference(void *, const xmlChar *name)
    {
        TKVXMLValidRun *run = current;
        xmlEntityPtr entity = run->parser->myDoc ? xmlGetDocEntity(run->parser->myDoc, name) : nullptr;
        if (entity && entity->etype != XML_INTERNAL_GENERAL_ENTITY && entity->etype != XML_INTERNAL_PREDEFINED_ENTITY)
            run->record(u"A entidade externa \"%1\" não é lida: o documento deve trazer o próprio conteúdo."_s.arg(
                            fromXml(name)),
                        run->parser->input->line,
                        run->parser->input->col);
    }

    void record(const QString &reason, int line, int position, bool always = false)
    {
        if (stopped && !always)
            return;
        try {
            if (!validator.addError(reason, line, position))
                stop();
        } catch (...) {
            failure = std::current_exception();
            stop();
        }
    }
    void stop()
    {
        stopped = true;
        if (parser)
            xmlStopParser(parser);
    }

    TKVXMLValid &validator;
    QString schemaFolder;
    QStringList refused;
    QStringList technicalMessages;
    xmlParserCtxtPtr parser = nullptr;
    startElementNsSAX2Func schemaStart = nullptr;
    bool stopped = false;
    std::exception_ptr failure;

    // The loader the runs hand the schema's own files to: the one in place before ours.
    static xmlExternalEntityLoader libraryLoader;

    static thread_local TKVXMLValidRun *current;

    // The library made ready for use in several threads and our loader put in place, once
    // for the process, on the first thread that makes a validator.
    static void installLoader()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            xmlInitParser();
            libraryLoader = xmlGetExternalEntityLoader();
            xmlSetExternalEntityLoader(&loader);
        });
    }
};

xmlExternalEntityLoader TKVXMLValidRun::libraryLoader = nullptr;
thread_local TKVXMLValidRun *TKVXMLValidRun::current = nullptr;

// The hooks of one run in place while a call into libxml2 for it lasts; the previous
// ones (another run's of the same thread, or the library's own) back afterwards.
struct TKVXMLValidGanchos {
    explicit TKVXMLValidGanchos(TKVXMLValidRun &run)
        : previousCurrent(TKVXMLValidRun::current), previousGeneric(xmlGenericError),
          previousGenericContext(xmlGenericErrorContext), previousStructured(xmlStructuredError),
          previousStructuredContext(xmlStructuredErrorContext)
    {
        TKVXMLValidRun::installLoader();
        TKVXMLValidRun::current = &run;
        xmlSetGenericErrorFunc(nullptr, &TKVXMLValidRun::generic);
        xmlSetStructuredErrorFunc(nullptr, &TKVXMLValidRun::technical);
    }
    ~TKVXMLValidGanchos()
    {
        xmlSetGenericErrorFunc(previousGenericContext, previousGeneric);
        xmlSetStructuredErrorFunc(previousStructuredContext, previousStructured);
        TKVXMLValidRun::current = previousCurrent;
    }
    TKVXMLValidGanchos(const TKVXMLValidGanchos &) = delete;
    TKVXMLValidGanchos &operator=(const TKVXMLValidGanchos &) = delete;

    TKVXMLValidRun *previousCurrent;
    xmlGenericErrorFunc previousGeneric;
    void *previousGenericContext;
    xmlStructuredErrorFunc previousStructured;
    void *previousStructuredContext;
};

namespace {

// libxml2 objects, each freed by its own function; declared in the order that frees
// them last to first.
template <typename T, auto Free>
struct TLibXmlFree {
    void operator()(T *p) const { Free(p); }
};
template <typename T, auto Free>
using TLibXml = std::unique_ptr<T, TLibXmlFree<T, Free>>;

void freeParser(xmlParserCtxtPtr parser)
{
    if (parser->myDoc)
        xmlFreeDoc(parser->myDoc);
    xmlFreeParserCtxt(parser);
}
void unplug(xmlSchemaSAXPlugStruct *plug) { xmlSchemaSAXUnplug(plug); }

// The compiled schema keeps pointers into its document.
struct TCompiledSchema {
    TLibXml<xmlDoc, xmlFreeDoc> doc;
    TLibXml<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt> parser;
    TLibXml<xmlSchema, xmlSchemaFree> schema;
};

QString causes(const TKVXMLValidRun &run)
{
    QStringList lines;
    for (const QString &location : run.refused)
        lines << u"O endereço \"%1\" não é um arquivo da pasta do esquema e não foi lido."_s.arg(location);
    lines << run.technicalMessages;
    return lines.join(u"\r\n"_s);
}

// Compiles the schema of the local file; raises EKVError with the cause.
void compileSchema(TKVXMLValidRun &run, const QString &xsdFileName, const QString &urlSchemas, TCompiledSchema &handles)
{
    QFile file(xsdFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(
            u"O esquema %1 não pôde ser lido: %2."_s.arg(QDir::toNativeSeparators(xsdFileName), file.errorString()));
    const QByteArray bytes = file.readAll();
    const QByteArray base = QFile::encodeName(QFileInfo(xsdFileName).absoluteFilePath());
    handles.doc.reset(xmlReadMemory(bytes.constData(), int(bytes.size()), base.constData(), nullptr, XML_PARSE_NONET));
    if (handles.doc) {
        handles.parser.reset(xmlSchemaNewDocParserCtxt(handles.doc.get()));
        xmlSchemaSetParserStructuredErrors(handles.parser.get(), &TKVXMLValidRun::technical, nullptr);
        handles.schema.reset(xmlSchemaParse(handles.parser.get()));
    }
    // A part of the schema that was not read leaves it incomplete, even when it compiles.
    if (!handles.schema || !run.refused.isEmpty())
        throw EKVError(
            u"O esquema %1 não pôde ser compilado.\r\n%2"_s.arg(QDir::toNativeSeparators(xsdFileName), causes(run)));
    const QString target = fromXml(handles.schema->targetNamespace);
    if (!urlSchemas.isEmpty() && target != urlSchemas)
        throw EKVError(u"O esquema %1 é do namespace \"%2\", e não de \"%3\"."_s.arg(
            QDir::toNativeSeparators(xsdFileName), target, urlSchemas));
}

// A check that cannot run says so under the validation's own heading.
bool reportedAsValidation(const std::function<bool()> &check)
{
    try {
        return check();
    } catch (const EKVError &e) {
        throw EKVError(kErroValidacao + u"\r\n\r\n"_s + e.message());
    }
}

} // namespace

TKVXMLValid::TKVXMLValid()
{
    // Here, on the thread that makes the validator, before any check may run on another.
    TKVXMLValidRun::installLoader();
}

bool TKVXMLValid::ValidFromContentXML(const QString &ContentXML,
                                      const QString &XSDFileName,
                                      const QString &URLSchemas,
                                      bool ValidAll)
{
    m_validAll = ValidAll;
    m_xsdFileName = XSDFileName;
    m_urlSchemas = URLSchemas;
    return reportedAsValidation([&] {
        QByteArray bytes = ContentXML.toUtf8();
        QBuffer entrada(&bytes);
        entrada.open(QIODevice::ReadOnly);
        return validate(entrada, true);
    });
}

bool TKVXMLValid::ValidFromFileXML(const QString &XMLFileName,
                                   const QString &XSDFileName,
                                   const QString &URLSchemas,
                                   bool ValidAll)
{
    m_validAll = ValidAll;
    m_xsdFileName = XSDFileName;
    m_urlSchemas = URLSchemas;
    return reportedAsValidation([&] {
        QFile file(XMLFileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EKVError(u"O arquivo %1 não pôde ser lido: %2."_s.arg(QDir::toNativeSeparators(XMLFileName),
                                                                        file.errorString()));
        return validate(file, false);
    });
}

namespace {
int kvValidLer(void *entrada, char *buffer, int tamanho)
{
    return int(static_cast<QIODevice *>(entrada)->read(buffer, tamanho));
}
int kvValidFechar(void *) { return 0; }
} // namespace

// One check from its set-up to its end: the hooks, the compiled schema, the validity
// context and the parser, built in that order and freed in the reverse one. The parser
// reads the document itself (from a device) or takes it in pieces (pushed).
struct TKVXMLValidSessao {
    TKVXMLValidSessao(TKVXMLValid &validator,
                      const QString &xsdFileName,
                      const QString &urlSchemas,
                      const std::function<xmlParserCtxtPtr()> &criarParser,
                      bool isText)
        : run(validator, schemaFolderOf(xsdFileName))
    {
        const TKVXMLValidGanchos ganchos(run);
        compileSchema(run, QFileInfo(KVString::Trim(xsdFileName)).canonicalFilePath(), urlSchemas, schema);
        run.schemaFolder.clear();
        valid.reset(xmlSchemaNewValidCtxt(schema.schema.get()));
        parser.reset(criarParser());
        if (!valid || !parser)
            throw std::bad_alloc();
        run.parser = parser.get();
        xmlCtxtUseOptions(run.parser, XML_PARSE_NONET | (isText ? XML_PARSE_IGNORE_ENC : 0));
        // No DTD, no entity substitution, whatever the library's defaults say.
        run.parser->replaceEntities = 0;
        run.parser->loadsubset = 0;
        run.parser->validate = 0;
        if (isText)
            xmlSwitchEncoding(run.parser, XML_CHAR_ENCODING_UTF8);
        xmlSchemaSetValidStructuredErrors(valid.get(), &TKVXMLValidRun::documentError, nullptr);
        // The schema validates the events as they come: no tree of the document is built,
        // so a large file costs no more than its bytes. The document node and its internal
        // subset are still kept, for the entity declarations.
        xmlSAXHandler *sax = run.parser->sax;
        sax->startElementNs = nullptr;
        sax->endElementNs = nullptr;
        sax->startElement = nullptr;
        sax->endElement = nullptr;
        sax->characters = nullptr;
        sax->ignorableWhitespace = nullptr;
        sax->cdataBlock = nullptr;
        sax->comment = nullptr;
        sax->processingInstruction = nullptr;
        plug.reset(xmlSchemaSAXPlug(valid.get(), &run.parser->sax, &run.parser->userData));
        if (!plug)
            throw EKVError(u"A validação não pôde ser preparada.\r\n%1"_s.arg(causes(run)));
        run.parser->sax->serror = &TKVXMLValidRun::documentError;
        run.schemaStart = run.parser->sax->startElementNs;
        run.parser->sax->startElementNs = &TKVXMLValidRun::startElement;
        run.parser->sax->reference = &TKVXMLValidRun::reference;
    }

    // The check's answer once the parser has ended (parsed: what it returned).
    bool Concluir(TKVXMLValid &validator, int parsed)
    {
        const TKVXMLValidGanchos ganchos(run);
        if (run.failure)
            std::rethrow_exception(run.failure);
        // A run that ends badly without saying why is never taken for a valid document.
        if (validator.Erros().isEmpty() &&
            (parsed != 0 || !run.parser->wellFormed || xmlSchemaIsValid(valid.get()) != 1))
            run.record(QString(u"O documento não pôde ser validado. "_s + causes(run)).trimmed(),
                       run.parser->input ? run.parser->input->line : 0,
                       run.parser->input ? run.parser->input->col : 0,
                       true);
        if (run.failure)
            std::rethrow_exception(run.failure);
        return validator.Erros().isEmpty();
    }

    static QString schemaFolderOf(const QString &xsdFileName)
    {
        return QFileInfo(KVString::Trim(xsdFileName)).canonicalPath();
    }

    TKVXMLValidRun run;
    TCompiledSchema schema;
    TLibXml<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt> valid;
    TLibXml<xmlParserCtxt, freeParser> parser;
    TLibXml<xmlSchemaSAXPlugStruct, unplug> plug;
};

void TKVXMLValid::comecar()
{
    FslErros.clear();
    m_errosCount = 0;
    m_lastReason.clear();
    SubjectInfo().UserCanceled = false;

    const QString location = KVString::Trim(m_xsdFileName);
    if (location.isEmpty())
        throw EKVError(u"O esquema não foi informado."_s);
    if (hasScheme(location))
        throw EKVError(u"O esquema deve ser um arquivo local; o endereço \"%1\" não é aceito."_s.arg(location));
    const QFileInfo schemaInfo(location);
    if (!schemaInfo.isFile())
        throw EKVError(
            u"O esquema %1 não foi encontrado."_s.arg(QDir::toNativeSeparators(schemaInfo.absoluteFilePath())));
}

bool TKVXMLValid::validate(QIODevice &entrada, bool isText)
{
    comecar();
    // The file is read as the parser goes: it is never held whole.
    TKVXMLValidSessao sessao(
        *this,
        m_xsdFileName,
        m_urlSchemas,
        [&] {
            return xmlCreateIOParserCtxt(
                nullptr, nullptr, &kvValidLer, &kvValidFechar, &entrada, XML_CHAR_ENCODING_NONE);
        },
        isText);
    int parsed = 0;
    {
        const TKVXMLValidGanchos ganchos(sessao.run);
        parsed = xmlParseDocument(sessao.run.parser);
    }
    return sessao.Concluir(*this, parsed);
}

TKVXMLValid::TFluxo::TFluxo(TKVXMLValid &valid, const QString &XSDFileName, const QString &URLSchemas, bool ValidAll)
    : m_valid(valid)
{
    valid.m_validAll = ValidAll;
    valid.m_xsdFileName = XSDFileName;
    valid.m_urlSchemas = URLSchemas;
    try {
        valid.comecar();
        m_sessao = std::make_unique<TKVXMLValidSessao>(
            valid,
            XSDFileName,
            URLSchemas,
            [] { return xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr); },
            false);
    } catch (const EKVError &e) {
        throw EKVError(kErroValidacao + u"\r\n\r\n"_s + e.message());
    }
}

TKVXMLValid::TFluxo::~TFluxo() = default;

void TKVXMLValid::TFluxo::Acrescentar(QByteArrayView bytes)
{
    if (m_concluido)
        throw EKVError(kErroValidacao + u"\r\n\r\nA validação já foi concluída."_s);
    try {
        const TKVXMLValidGanchos ganchos(m_sessao->run);
        // Past the first finding that ends the check, the parser has stopped: the rest goes nowhere.
        for (qsizetype i = 0; i < bytes.size() && !m_sessao->run.stopped;) {
            const qsizetype n = qMin<qsizetype>(bytes.size() - i, 1 << 20);
            m_parsed = xmlParseChunk(m_sessao->run.parser, bytes.data() + i, int(n), 0);
            i += n;
        }
        if (m_sessao->run.failure)
            std::rethrow_exception(m_sessao->run.failure);
    } catch (const EKVError &e) {
        throw EKVError(kErroValidacao + u"\r\n\r\n"_s + e.message());
    }
}

bool TKVXMLValid::TFluxo::Concluir()
{
    if (m_concluido)
        return m_resultado;
    m_concluido = true;
    try {
        if (!m_sessao->run.stopped) {
            const TKVXMLValidGanchos ganchos(m_sessao->run);
            m_parsed = xmlParseChunk(m_sessao->run.parser, nullptr, 0, 1);
        }
        m_resultado = m_sessao->Concluir(m_valid, m_sessao->run.stopped ? -1 : m_parsed);
    } catch (const EKVError &e) {
        throw EKVError(kErroValidacao + u"\r\n\r\n"_s + e.message());
    }
    return m_resultado;
}

bool TKVXMLValid::addError(const QString &reason, int line, int position)
{
    if (m_validAll && !FslErros.isEmpty() && reason == m_lastReason)
        return true;
    FslErros << reason + u"\r\nLinha:"_s + QString::number(line) + u"\r\nPosição:"_s + QString::number(position);
    ++m_errosCount;
    m_lastReason = reason;
    return m_validAll && (m_errosMax <= 0 || m_errosCount < m_errosMax);
}

QString TKVXMLValid::ObterErro() const
{
    QString text;
    for (const QString &erro : FslErros)
        text += erro + u"\r\n"_s;
    return text;
}
