package teste.diops.anterior;

import java.io.FileOutputStream;
import java.nio.charset.Charset;
import teste.diops.comum.Registro;

// Stand-in of the older client: records each call and, unless the password is
// "recusar", writes an HTML receipt into the Recibo folder it was given.
public class SendXML {
    private String path;
    private String senha;

    public SendXML(String path, String senha) {
        this.path = path;
        this.senha = senha;
        Registro.anotar("SendXML", String.valueOf(path), senha);
    }

    public void ConfigProxy(String host, String porta, String usuario, String senhaProxy) {
        Registro.anotar("ConfigProxy", host, porta, usuario, senhaProxy, senha);
    }

    public void setPath(String path) { this.path = path; }

    public void setSenha(String senha) { this.senha = senha; }

    public Object xmlToObjectCadastral(String file) { return "Cadastral:" + file; }

    public Object xmlToObjectFinanceiro(String file) { return "Financeiro:" + file; }

    public String sendObject(Object objeto, String tipo) throws Exception {
        Registro.anotar("sendObject", path, String.valueOf(objeto), tipo, senha);
        if ("recusar".equals(senha))
            return "Senha inválida";
        String nome = path + "RECIBO_ANS_" + tipo.toUpperCase() + "_777.HTML";
        try (FileOutputStream saida = new FileOutputStream(nome)) {
            saida.write("<html><body>Recibo 777 de operação</body></html>".getBytes(Charset.forName("windows-1252")));
        }
        return "";
    }
}
