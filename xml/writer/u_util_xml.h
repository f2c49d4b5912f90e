#pragma once
// The one XML writer of every filing: elements appended in document order under a
// current-node cursor, text and number leaves that are trimmed, held to the schema's
// maximum lengths and collected into the hash content, the epilogue hash (MD5 of the
// hash content's Windows-1252 bytes), and the file.
//
// The files are Windows-1252 bytes declared "ISO-8859-1". The two agree except on
// 0x80-0x9F, where Windows-1252 has typographic characters; those are replaced by
// plain ones before they are written or hashed, and a character that neither can
// carry stops the writing (ECaractereNaoPermitido). No value ever becomes "?".
#include "framework/system/kv_exception.h"
#include "xml/schema/xsd_parse_manager.h"
#include "xml/writer/xml_document.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The writer's error: a value that is not a number, an element that is not there.
class EGenerica : public EKVError {
public:
    using EKVError::EKVError;
};

// A value holds a character the filing cannot carry. Elemento is the element's name
// without "ans:"; the message names it, the character and the value.
class ECaractereNaoPermitido : public EGenerica {
public:
    ECaractereNaoPermitido(const QString &elemento, const QString &message) : EGenerica(message), Elemento(elemento) {}
    QString Elemento;
};

class TXMLGenerator {
public:
    // The root element named ARoot is the current node. docType is the line written
    // after the declaration; Schema, when not blank, the root start tag written in
    // place of the document's own (with the namespaces, which the document does not
    // declare).
    TXMLGenerator(const QString &ARoot, const QString &docType, const QString &Schema);

    // Changes every text and attribute value as it is written (the element's name
    // without change, the value); it may remember a value it refuses.
    using TFiltroValor = std::function<QString(const QString &elemento, const QString &valor)>;
    // The streaming form: no tree is kept. Abertura (the text before the root's
    // content: declaration and root start tag) is written at once, then every element
    // as soon as what follows it is known, in Windows-1252 bytes, into one buffer that
    // the caller writes once. The elements are the current node and the ones that
    // enclose it: AddNode without NodeRootName, LevelUpNode, and AddAttributes on the
    // element just added, before anything below it. The serialisation is the one of
    // the tree form, the root's own start tag left out. Fim() closes what is open.
    // The hash content is kept only when Resumo (CriaHashXML() is "" otherwise).
    static std::unique_ptr<TXMLGenerator>
    Fluxo(const QString &ARoot, const QString &Abertura, TFiltroValor filtro, bool Resumo = false);
    // Closes every open element, the root included, and appends Fecho; nothing can be
    // added afterwards.
    void Fim(const QString &Fecho);
    // Each piece of the document's bytes as soon as it is encoded, before the next is
    // written (the streaming form): a reader of the document can follow its writing.
    void AoPedaco(std::function<void(const QByteArray &pedaco)> aoPedaco) { m_aoPedaco = std::move(aoPedaco); }
    // What is written so far goes out as a piece now (the streaming form): a reader of
    // the pieces has it before anything that follows is written, on this thread or
    // another one that writes on from here.
    void Despejar()
    {
        if (m_fluxo)
            encodarPedaco();
    }
    // The document's bytes after Fim, in pieces of a few kilobytes, so that it is held
    // once and never copied whole.
    QList<QByteArray> TakePedacos() { return std::move(m_pedacos); }
    // The pieces joined (a copy, for small documents).
    QByteArray Bytes() const { return m_pedacos.join(); }
    TXMLGenerator(const TXMLGenerator &) = delete;
    TXMLGenerator &operator=(const TXMLGenerator &) = delete;

    TXMLDocument &Document() { return m_document; }
    TXMLElement *Root() const { return m_document.DocumentElement(); }
    QString RootName() const { return Root()->NodeName(); }
    TXMLElement *CurrentNode() const { return m_currentNode; }
    void SetCurrentNode(TXMLElement *node) { m_currentNode = node; }

    // A new element under FindNode(NodeRootName) when that is given, else under the
    // current node. It becomes the current node unless AddingText (a leaf). Raises
    // EGenerica when NodeRootName names no element.
    TXMLElement *AddNode(const QString &NodeName, bool AddingText = false, const QString &NodeRootName = QString());
    // A text leaf: the value trimmed, made declarable, held to the schema's length;
    // an empty value gives an empty element and adds nothing to the hash content.
    void AddText(const QString &NodeName, const QString &AText, const QString &NodeRootName = QString());
    // A number leaf: "" gives 0.0, a whole number gets ".0", decimals are cut (not
    // rounded) to two, and a last "0" is dropped unless it follows the point, so a
    // number never ends in a point. The text written is what enters the hash content.
    // Raises EGenerica for anything but an optional sign, digits and one point.
    void AddNumber(const QString &NodeName, const QString &AText, const QString &NodeRootName = QString());
    // Sets the attribute on the element; attributes are neither hashed nor checked.
    void AddAttributes(TXMLElement *NodeBase, const QString &name, const QString &Value);
    // The cursor goes to the nearest element named NodeName (exact), starting with the
    // current node. Raises EGenerica when no enclosing element has that name.
    void LevelUpNode(const QString &NodeName);
    // The element at the path ("a" or "a/b": first child of each name) below the root;
    // nullptr when there is none.
    TXMLElement *FindNode(const QString &NodeName) const;

    // The epilogue hash of the hash content.
    QString CriaHashXML() const;
    // MD5 of the value's Windows-1252 bytes as 32 lower-case hex digits. The value is
    // hashed as it is (a password is not made declarable); raises EGenerica, without
    // the value, when Windows-1252 cannot carry it.
    static QString CriaHashXML(const QString &Value);

    // The serialisation of the whole document, the document's own root start tag first.
    QString XML() const { return m_document.XML(); }
    // The serialisation from the character after its first ">": the document without
    // the root's own start tag, to follow a Schema header.
    QString XMLSemTagRaiz() const;

    // Declaration, docType, then the Schema header and XMLSemTagRaiz() (or the whole
    // serialisation when there is no header), each line ended by CR LF, in
    // Windows-1252, through GravarArquivo.
    void SaveToFile(const QString &FileName) const;

    // "<?xml version="1.0" encoding="ISO-8859-1"?>": what the bytes of every filing are.
    static QString Declaracao();
    // Writes the text as Windows-1252 bytes: the whole file or nothing (a file of the
    // name is replaced only when everything was written), readable by the user only,
    // since filings carry the password digest. Raises EKVError naming the file.
    static void GravarArquivo(const QString &FileName, const QString &Texto);
    // The same for bytes already encoded, written one piece after the other.
    static void GravarArquivo(const QString &FileName, const QList<QByteArray> &pedacos);
    // The same for pieces already encoded between two texts (a heading and an end),
    // encoded as Texto is.
    static void
    GravarArquivo(const QString &FileName, const QString &Inicio, const QList<QByteArray> &pedacos, const QString &Fim);

    // The value with Windows-1252's typographic characters (0x80-0x9F) replaced by
    // plain ones (quotes, hyphen, "...", "EUR"...). Raises ECaractereNaoPermitido
    // naming the element for a character that Windows-1252 and ISO-8859-1 do not
    // share and that has no replacement, and for a control character other than tab,
    // line feed and carriage return.
    static QString TextoDeclaravel(const QString &NodeName, const QString &Value);

private:
    TXMLElement *addLeaf(const QString &NodeName, const QString &text, const QString &NodeRootName);
    // Streaming: the start tag of the element still waiting (with "/>" when it is a
    // leaf without text or closed before any content), and the element after it.
    void escreverPendente(bool fechando);
    // Text for the buffer; encoded a piece at a time.
    void escrever(const QString &texto);
    void encodarPedaco();
    void acrescentarPedaco(QByteArray pedaco);
    // Streaming: closes the open elements until profundidade of them are left.
    void fecharAte(std::size_t profundidade);

    TXMLDocument m_document;
    TXMLElement *m_currentNode = nullptr;
    QString m_docType;
    QString m_schema;
    QString m_conteudoHash;
    TXSDParseManager m_parser;

    bool m_fluxo = false;
    bool m_resumo = true;
    bool m_fim = false;
    // Open elements, the root first; the root's start tag is never written.
    std::vector<std::unique_ptr<TXMLElement>> m_abertos;
    // Elements closed, made new for the next ones opened.
    std::vector<std::unique_ptr<TXMLElement>> m_fechados;
    // The one leaf element, made new for every leaf (a leaf is written before the next
    // is added).
    std::unique_ptr<TXMLElement> m_folha;
    // The element whose start tag is still to be written: m_folha or m_abertos.back().
    TXMLElement *m_pendente = nullptr;
    TFiltroValor m_filtro;
    std::function<void(const QByteArray &)> m_aoPedaco;
    bool m_raizComConteudo = false;
    QString m_pedaco;
    QList<QByteArray> m_pedacos;
    QCryptographicHash m_hash{QCryptographicHash::Md5};
};
