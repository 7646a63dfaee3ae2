// Makes the Java processor objects behind the program's processors; the
// program names no engine class itself.
public class TarnwickProcessorFactory {
    public TarnwickProcessorFactory() {}

    public Object newJingXMLProcessor() { return new TarnwickJingXMLProcessor(); }
    public Object newXercesXMLProcessor() { return new TarnwickXercesXMLProcessor(); }
    public Object newTrangProcessor() { return new TarnwickTrangProcessor(); }
    public Object newSaxonHEXOMProcessor() { return new TarnwickSaxonHEXOMProcessor(); }
    public Object newSaxonHEXPathProcessor() { return new TarnwickSaxonHEXPathProcessor(); }
    public Object newSaxonHEXSLTProcessor() { return new TarnwickSaxonHEXSLTProcessor(); }
}
